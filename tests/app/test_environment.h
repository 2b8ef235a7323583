// What the window's tests change around the window for a while: the
// environment variables it reads (HOME for the user's folders), and, for a
// check of file permissions, the user the test runs as. Each is put back
// when it goes out of scope.
#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace velmoran::testing {

// Sets the variables, an empty value unsetting one, until it is destroyed.
class Environment {
public:
    Environment(std::initializer_list<std::pair<const char*, QString>> variables)
    {
        for (const auto& [name, value] : variables) {
            saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            if (value.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, value.toLocal8Bit());
        }
    }
    ~Environment()
    {
        for (const Saved& variable : saved_) {
            if (variable.set)
                qputenv(variable.name, variable.value);
            else
                qunsetenv(variable.name);
        }
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    struct Saved {
        const char* name;
        QByteArray value;
        bool set;
    };
    std::vector<Saved> saved_;
};

// Root may write in any folder. For a check of permissions a test running
// as root acts as the user "nobody", real and effective, keeping root as its
// saved user to become root again when this is destroyed. Run as anyone
// else, the test's own user meets the permissions and nothing changes.
class AsOrdinaryUser {
public:
    AsOrdinaryUser()
    {
#ifdef Q_OS_UNIX
        if (::geteuid() == 0)
            switched_ = ::setresuid(Nobody, Nobody, 0) == 0;
        active_ = switched_ || ::geteuid() != 0;
#endif
    }
    ~AsOrdinaryUser()
    {
#ifdef Q_OS_UNIX
        if (switched_ && ::setresuid(0, 0, 0) != 0)
            qFatal("could not become root again");
#endif
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

    // Whether permissions now apply to the test.
    bool active() const { return active_; }

private:
#ifdef Q_OS_UNIX
    static constexpr uid_t Nobody = 65534;
#endif
    bool switched_ = false;
    bool active_ = false;
};

}  // namespace velmoran::testing
