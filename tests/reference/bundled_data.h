// The bundled reference files, loaded once per test program with ReadData,
// exactly as the window loads them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "data/read_data.h"
#include "ident/lists.h"

namespace velmoran::testing {

inline const std::filesystem::path ReferenceDir = VELMORAN_REFERENCE_DIR;

struct BundledData {
    TBacterias bacterias;
    TInfections infections;
    TSuppls suppls;
};

// Throws LoadError when the files do not load; the tests that use it then fail
// with the loader's message, file and line.
inline const BundledData& bundledData()
{
    static const BundledData data = [] {
        BundledData loaded;
        ReadData(loaded.bacterias, loaded.infections, loaded.suppls, ReferenceDir);
        return loaded;
    }();
    return data;
}

// An infection's name as the list shows it, without the blanks that pad it
// to its 40 columns.
inline std::string_view unpadded(std::string_view name)
{
    return trimmed(name);
}

// The row of `infection` in `scenario`, as the user would pick it from the
// two lists; nullptr when the scenario does not list it.
inline const TInfection* chosenRow(const BundledData& data, std::string_view scenario, std::string_view infection)
{
    for (const InfectionEntry& entry : ShowInfections(scenario, data.infections))
        if (unpadded(entry.name) == infection)
            return &data.infections[entry.row];
    return nullptr;
}

}  // namespace velmoran::testing
