// A folder of its own under the system's temporary folder, removed with
// everything in it when the benchmark is done.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace velmoran::bench {

class TemporaryFolder {
public:
    explicit TemporaryFolder(std::string_view name)
        : path_(std::filesystem::temp_directory_path()
                / ("velmoran-bench-" + std::string(name) + "-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder() { std::filesystem::remove_all(path_); }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes a file and returns its size.
    std::size_t write(std::string_view name, const std::string& bytes) const
    {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
        return bytes.size();
    }

private:
    std::filesystem::path path_;
};

}  // namespace velmoran::bench
