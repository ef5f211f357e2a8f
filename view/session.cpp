#include "view/session.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <functional>
#include <memory>

#include "app/shell.h"
#include "flow/exit.h"

namespace velondo::view {

namespace {

// The pipe on which a signal handler wakes the event loop.
int signalPipe[2] = {-1, -1};

void OnTerminate(int signal) {
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] ssize_t n = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

void EndOnSignals(EventGate& gate, Program& program) {
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
    auto end = std::make_shared<std::function<void()>>();
    *end = [&gate, &program, end] {
        // A dialog runs its own event loop inside a handler: the session will not wait for
        // the student's answer (its SIGKILL follows), so the dialog is cancelled and the
        // program ends once that handler has gone on as after a cancel.
        if (gate.busy > 0) {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
            QTimer::singleShot(50, qApp, [end] { (*end)(); });
            return;
        }
        gate.run([&program] { flow::EndSession(program); });
        QApplication::quit();
    };
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [end] {
        char bytes[16];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        (*end)();
    });
    struct sigaction action {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

}  // namespace velondo::view
