// The session ends (SIGTERM at a logout) while a file dialog is open: a real process with
// the program's real adapters and Qt's own dialog. The dialog is cancelled and the options
// and the name are written as at the exit, before the session's SIGKILL would come.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/wiring.h"
#include "data_root_rig.h"
#include "view/main_view.h"
#include "view/real_ports.h"
#include "view/session.h"

namespace velondo {
namespace {

namespace fs = std::filesystem;

// The program as velondo runs it, on root; once its window is up a name is typed and the
// load dialog opened (its flow waits for the student), and `opened` gets a byte.
int RunProgram(const std::string& root, int opened) {
    int argc = 1;
    char name[] = "velondo";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    view::EventGate gate;
    view::RealPorts real(gate, view::RealPorts::Midi::Off);
    Program program(real.ports());
    program.dataRootCandidates = {root};
    real.attach(program);
    InstallAll(program);
    view::ProgramViews views(program, gate);
    real.dialogs.setParent(&views.main);
    gate.afterEvent = [&] {
        views.sync();
        if (program.ended) QApplication::quit();
    };
    view::EndOnSignals(gate, program);
    gate.run([&] { program.call("frmSplashVelondo7", "Load"); });

    QTimer watch;
    bool asked = false, told = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!asked && program.mainLoaded && gate.busy == 0) {
            asked = true;
            // Posted, so that this timer keeps watching while the dialog runs.
            QTimer::singleShot(0, [&] {
                gate.run([&] {
                    program.main.TxtNomeAlunno.text = "Mario";
                    program.call("lblPulsante", 3, "Click");
                });
            });
        }
        if (!told && QApplication::activeModalWidget()) {
            told = true;
            [[maybe_unused]] ssize_t n = ::write(opened, "d", 1);
        }
    });
    watch.start(50);
    return QApplication::exec();
}

bool ByteWithin(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    char byte;
    return ::poll(&p, 1, ms) == 1 && ::read(fd, &byte, 1) == 1;
}

// The child's exit status, or -1 when it has not ended within ms.
int EndWithin(pid_t child, int ms) {
    for (int waited = 0; waited < ms; waited += 100) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return -1;
}

TEST(SessionEnd, SigtermWhileAFileDialogIsOpenWritesTheStateFilesAndEnds) {
    testing::DataRootRig rig("session-end");
    const fs::path data(VELONDO_SOURCE_DATA_DIR);
    for (const char* folder : {"Dati", "Impostazioni"})
        fs::copy(data / "Velondo7" / folder, rig.root / "Velondo7" / folder,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const char* folder : {"Grafica", "Piano", "Suoni"})
        fs::create_directory_symlink(data / "Velondo7" / folder, rig.root / "Velondo7" / folder);
    fs::remove(rig.root / "Velondo7/Dati/Nome.txt");

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        ::_exit(RunProgram(rig.root.string() + "/", pipeFds[1]));
    }
    ::close(pipeFds[1]);
    const bool dialogOpen = ByteWithin(pipeFds[0], 60000);
    ::close(pipeFds[0]);
    if (!dialogOpen) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        FAIL() << "the load dialog never opened";
    }
    ::kill(child, SIGTERM);
    // A session manager waits a few seconds before its SIGKILL; 30 s is far beyond that.
    const int status = EndWithin(child, 30000);
    if (status < 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    EXPECT_EQ(status, 0) << "-1: SIGTERM did not end the program";
    EXPECT_EQ(testing::Slurp(rig.root / "Velondo7/Dati/Nome.txt"), "\"Mario\"\r\n");
    EXPECT_TRUE(fs::exists(rig.root / "Velondo7/Dati/Opzioni.txt"));
}

}  // namespace
}  // namespace velondo
