// Velondo: the program. Qt draws the windows and runs the timers; SDL2_mixer plays;
// RtMidi listens to MIDI keyboards.
#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/shell.h"
#include "app/wiring.h"
#include "view/main_view.h"
#include "view/real_ports.h"
#include "view/session.h"
#include "view/single_instance.h"

using namespace velondo;

namespace {

constexpr const char* kVersionLine = "velondo " VELONDO_VERSION;
constexpr const char* kHelpLine =
    "Uso: velondo [--help | --version]: allenamento alla lettura delle note in sette chiavi.";

}  // namespace

int main(int argc, char** argv) {
    // The whole command line is read before any window or sound is opened, so that every
    // answer, a wrong option's too, works without a display (over ssh, in a terminal).
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) return std::puts(kVersionLine), 0;
        if (std::strcmp(argv[i], "--help") == 0) return std::puts(kHelpLine), 0;
    }
    if (argc > 1) {
        std::fprintf(stderr, "velondo: opzione sconosciuta: %s\n%s\n", argv[1], kHelpLine);
        return 2;
    }
    // SDL would otherwise catch SIGTERM for an event queue nobody reads: the program must
    // still end when the session asks it to.
    ::setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Velondo");
    QApplication::setApplicationVersion(VELONDO_VERSION);
    QGuiApplication::setDesktopFileName(VELONDO_APP_ID);

    const DataPlaces places =
        app::PlatformPlaces(QCoreApplication::applicationDirPath().toStdString());
    // A second start on the same data (a double click on the launcher) brings the first
    // window forward and ends before it has opened a sound, read or written anything.
    view::SingleInstance instance(app::WorkingDataRoot(places));
    if (!instance.first()) {
        if (instance.raiseFirst()) {
            std::fprintf(stderr,
                         "velondo: Velondo è già aperto su questi dati: "
                         "la sua finestra è portata in primo piano.\n");
        } else {
            std::fprintf(stderr, "velondo: %s\n", view::kAlreadyOpenText);
            QMessageBox::information(nullptr, "Velondo", view::kAlreadyOpenText);
        }
        return 0;
    }

    view::EventGate gate;
    view::RealPorts real(gate);
    Program program(real.ports());
    program.dataPlaces = places;
    real.attach(program);
    InstallAll(program);

    view::ProgramViews views(program, gate);
    real.dialogs.setParent(&views.main);
    instance.onRaise = [&views] {
        views.main.setWindowState(views.main.windowState() & ~Qt::WindowMinimized);
        views.main.raise();
        views.main.activateWindow();
    };
    gate.afterEvent = [&] {
        views.sync();
        if (program.ended) QApplication::quit();
    };
    view::EndOnSignals(gate, program);
    gate.run([&] { program.call("frmSplashVelondo7", "Load"); });
    return QApplication::exec();
}
