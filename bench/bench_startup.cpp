// Start-up: the real ordovan started on the sample catalogue until its main window has been
// shown, against a Qt Widgets program that shows an empty window, both as whole processes
// (offscreen, with settings and recovery copies in a scratch folder).

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <filesystem>
#include <string>
#include <vector>

#include "GoalReporter.h"

extern char** environ;

namespace {

// Runs the program to its end; false when it could not start or did not end with status 0.
bool RunToTheEnd(const char* program, std::vector<std::string> arguments) {
    std::vector<char*> argv{const_cast<char*>(program)};
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void PrepareEnvironment() {
    static const std::string scratch = [] {
        const auto folder = std::filesystem::temp_directory_path() /
                            ("korvath-startup-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        return folder.string();
    }();
    setenv("KORVATH_QUIT_AT_FIRST_SHOW", "1", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_CONFIG_HOME", scratch.c_str(), 1);
    setenv("XDG_STATE_HOME", scratch.c_str(), 1);
}

void BM_StartOrdovan(benchmark::State& state) {
    PrepareEnvironment();
    for (auto _ : state) {
        if (!RunToTheEnd(ORDOVAN_BIN, {"--catalogue", KORVATH_SAMPLE_CATALOGUE}))
            state.SkipWithError("ordovan did not start and end");
    }
}
BENCHMARK(BM_StartOrdovan)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartEmptyWindow(benchmark::State& state) {
    PrepareEnvironment();
    for (auto _ : state) {
        if (!RunToTheEnd(EMPTY_WINDOW_BIN, {}))
            state.SkipWithError("the empty window did not start and end");
    }
}
BENCHMARK(BM_StartEmptyWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return korvath::bench::RunWithGoals(argc, argv,
                                        {{"start-up to the main window vs an empty Qt window",
                                          "BM_StartOrdovan", "BM_StartEmptyWindow", 1.3}});
}
