#pragma once
// A whole program on the test adapters, on a temporary data root of its own with the two
// profile folders, removed with the rig; and the raw bytes of a file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/wiring.h"
#include "core/program.h"
#include "core/testing/test_adapters.h"

namespace velondo::testing {

// The running test's name as one folder name: a parameterised test's name holds a '/', which
// would make a folder in a folder that the clean-up leaves behind.
inline std::string TestFolderName() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
        if (c == '/') c = '-';
    return name;
}

inline std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void Put(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

struct DataRootRig {
    // tag keeps the roots of rigs alive at the same time apart.
    explicit DataRootRig(const std::string& tag)
        : root(std::filesystem::temp_directory_path() /
               ("velondo-" + tag + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Velondo7/Dati");
        std::filesystem::create_directories(root / "Velondo7/Impostazioni");
        InstallAll(p);
        p.state.Dir = root.string() + "/";
    }
    ~DataRootRig() { std::filesystem::remove_all(root); }
    DataRootRig(const DataRootRig&) = delete;
    DataRootRig& operator=(const DataRootRig&) = delete;

    std::filesystem::path root;
    TestRig rig;
    Program& p = *rig.program;
};

}  // namespace velondo::testing
