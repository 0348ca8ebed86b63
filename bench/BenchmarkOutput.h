#pragma once
// Google Benchmark opens the file of --benchmark_out=FILE only when the benchmarks run. A
// program that moves into a working folder of its own first would write a relative FILE into
// that folder (and lose it with the folder). Call this before changing folder: it makes the
// file's path absolute, as the caller meant it.

#include <filesystem>
#include <string>
#include <vector>

inline void keepBenchmarkOutputInPlace(int argc, char** argv)
{
    static std::vector<std::string> rewritten;
    rewritten.reserve(argc); // the pointers handed out stay valid
    const std::string flag = "--benchmark_out=";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind(flag, 0) != 0 || arg.size() == flag.size() || arg[flag.size()] == '/')
            continue;
        rewritten.push_back(flag + std::filesystem::absolute(arg.substr(flag.size())).string());
        argv[i] = rewritten.back().data();
    }
}
