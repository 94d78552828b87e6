// Memory: the peak resident memory of the window with a 100,000-unit army loaded and its tree
// built, against the core alone (the army loaded into an ArmyDocument, no widgets), each in a
// process of its own (this program started again as the probe); the children's peaks come
// from wait4. Prints its goal as the other benchmarks do and fails when it is missed.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "LargeInputs.h"
#include "common/qt/Prompts.h"
#include "ordovan/core/ArmyDocument.h"
#include "ordovan/core/Catalogue.h"
#include "ordovan/gui/Main.h"
#include "ordovan/gui/Windows.h"

extern char** environ;

namespace {

constexpr int kUnits = 100000;
constexpr double kGoal = 2.0;

int Probe(const std::string& mode, const std::filesystem::path& folder) {
    const std::filesystem::path army = folder / "army.ovn";
    auto vars = std::make_unique<ordovan::ComVars>();
    int argc = 1;
    char* argv[] = {const_cast<char*>("probe"), nullptr};
    if (mode == "core") {
        QCoreApplication app(argc, argv);  // for the settings the document reads
        if (!ordovan::LoadCatalogue(*vars, folder).ok())
            return 1;
        ordovan::ArmyDocument document(*vars);
        return document.Load(army).ok() ? 0 : 1;
    }
    QApplication app(argc, argv);
    korvath::QtPrompts prompts;
    ordovan::OrdovanWindows windows(*vars, prompts, folder);
    windows.Form1->show();
    windows.Form1->LoadArmy(QString::fromStdString(army.string()));
    QCoreApplication::processEvents();
    return vars->GroupList[0].Empty() ? 1 : 0;
}

// Runs this program as a probe and gives its peak resident memory in kilobytes (0: it failed).
long PeakOf(const char* self, const char* mode, const std::filesystem::path& folder) {
    const std::string folderText = folder.string();
    char* argv[] = {const_cast<char*>(self), const_cast<char*>("--probe"), const_cast<char*>(mode),
                    const_cast<char*>(folderText.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, argv, environ) != 0)
        return 0;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return 0;
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--probe") == 0)
        return Probe(argv[2], argv[3]);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("korvath-memory-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    setenv("XDG_STATE_HOME", folder.c_str(), 1);
    std::ofstream(folder / "korvath.ini", std::ios::binary) << korvath::bench::ArmyCatalogue();
    std::ofstream(folder / "army.ovn", std::ios::binary) << korvath::bench::LargeArmy(kUnits);
    const long core = PeakOf("/proc/self/exe", "core", folder);
    const long window = PeakOf("/proc/self/exe", "window", folder);
    std::filesystem::remove_all(folder);
    if (core <= 0 || window <= 0) {
        std::printf("GOAL %-60s not measured (a probe failed) MISSED\n",
                    "window memory vs the core's (100,000 units)");
        return 1;
    }
    const double ratio = static_cast<double>(window) / static_cast<double>(core);
    const bool ok = ratio <= kGoal;
    std::printf("peak memory: window %ld MB, core %ld MB\n", window / 1024, core / 1024);
    std::printf("GOAL %-60s %6.2f x (goal <= %.1f x) %s\n",
                "window memory vs the core's (100,000 units)", ratio, kGoal, ok ? "ok" : "MISSED");
    return ok ? 0 : 1;
}
