/*
 * Drives the program's windows from outside, the way a driver or test would: each action first
 * syncs the views with the model and runs Qt's pending events, then sends synthetic mouse or key
 * events to the window being driven or renders it to an image. Impl owns the event gate and both
 * views, and the gate's afterEvent syncs the views after each program event. Key time stamps grow
 * by one per event, so a release and a press that share a stamp look like a desktop auto-repeat.
 */
#include "view/view_host.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>

#include "view/main_view.h"
#include "view/physical_keys.h"

namespace velondo::view {

struct ViewHost::Impl {
    // Members are built in declaration order, so gate exists before views receives it; placing
    // views above gate would hand the views an unbuilt gate.
    explicit Impl(Program& p) : program(p), views(p, gate) {
        gate.afterEvent = [this] { views.sync(); };
    }
    // The window the driver talks to: the main one once it is loaded.
    ModelView& target() { return program.mainLoaded ? views.main : views.splash; }
    // Keys go to the main view's focused widget if it is visible, else to the first visible text
    // box, else to the driven window.
    QWidget* focusTarget() {
        if (QWidget* w = views.main.focusWidget(); w && w->isVisible()) return w;
        for (QLineEdit* line : views.main.findChildren<QLineEdit*>())
            if (line->isVisible()) return line;
        return &target();  // no text box shown: the keys go to the window
    }

    Program& program;
    EventGate gate;
    unsigned long keyStamp = 0;  // the desktop's time stamps of the keys sent
    ProgramViews views;
};

ViewHost::ViewHost(Program& program) : impl_(std::make_unique<Impl>(program)) {}
ViewHost::~ViewHost() = default;

// processEvents lets queued repaints and posted work run, so the driver sees the state after the
// action.
void ViewHost::sync() {
    impl_->views.sync();
    QCoreApplication::processEvents();
}

bool ViewHost::shot(const std::string& pngPath) {
    sync();
    ModelView& view = impl_->target();
    QImage image(view.size(), QImage::Format_ARGB32);
    // White under the render, so pixels the view leaves unpainted are not transparent.
    image.fill(Qt::white);
    view.render(&image);
    return image.save(QString::fromStdString(pngPath), "PNG");
}

void ViewHost::mouse(MouseAction action, int x, int y) {
    sync();
    ModelView& view = impl_->target();
    const QPoint at(x, y);
    // A shown child widget such as a text box receives the event in its own coordinates; otherwise
    // the view does.
    QWidget* w = view.childAt(at);
    if (!w || !w->isVisible()) w = &view;
    const QPointF local = w->mapFrom(&view, at);
    const QPointF global = view.mapToGlobal(at);
    auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, local, global, button, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    switch (action) {
        case MouseAction::Press:
            send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
            break;
        case MouseAction::Release:
            send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
            break;
        case MouseAction::Move: send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton); break;
        // Press and release go out back to back, with no sync between them.
        case MouseAction::Click:
            send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
            break;
    }
    sync();
}

// Compares what the screen shows with a fresh render of the model. Any difference means a repaint
// was missed. The first differing pixel is found scanning rows from the top. With no screen there
// is nothing to compare, so the result is true.
bool ViewHost::screenIsFresh(std::string* where) {
    sync();
    ModelView& view = impl_->target();
    QScreen* screen = view.screen();
    if (!screen) return true;
    const QImage onScreen =
        screen->grabWindow(view.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    QImage fresh(view.size(), QImage::Format_RGB32);
    fresh.fill(Qt::white);
    view.render(&fresh);
    if (onScreen.size() != fresh.size()) {
        if (where) *where = "the window's size on the screen differs";
        return false;
    }
    for (int y = 0; y < fresh.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(onScreen.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(fresh.constScanLine(y));
        for (int x = 0; x < fresh.width(); ++x)
            if (a[x] != b[x]) {
                if (where) *where = "pixel " + std::to_string(x) + " " + std::to_string(y);
                return false;
            }
    }
    return true;
}

std::optional<long> ViewHost::pixel(int x, int y) {
    sync();
    ModelView& view = impl_->target();
    QImage fresh(view.size(), QImage::Format_RGB32);
    fresh.fill(Qt::white);
    view.render(&fresh);
    if (!fresh.rect().contains(x, y)) return std::nullopt;
    const QRgb c = fresh.pixel(x, y);
    // Packed with red lowest: pure blue (0, 0, 255) gives 255 × 65536 = 16711680.
    return qRed(c) + 256L * qGreen(c) + 65536L * qBlue(c);
}

void ViewHost::close() {
    sync();
    impl_->views.main.close();
    sync();
}

void ViewHost::type(const std::string& utf8) {
    sync();
    // One key per character, a character outside the basic plane (two UTF-16 units) whole.
    for (char32_t cp : QString::fromUtf8(utf8).toUcs4()) {
        QWidget* w = impl_->focusTarget();
        if (!w) break;
        const bool enter = cp == U'\n';
        const QString ch = QString::fromUcs4(&cp, 1);
        // A newline becomes Return with text "\r". Characters outside the basic plane become
        // Key_unknown. Any other character uses its upper case as the key, so "a" sends key 65
        // with text "a".
        const int key = enter         ? int(Qt::Key_Return)
                        : cp > 0xFFFF ? int(Qt::Key_unknown)
                                      : int(ch.toUpper().at(0).unicode());
        const QString text = enter ? QString("\r") : ch;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &release);
        sync();
    }
}

// No repeats: one press, then one final release.
void ViewHost::physicalKey(ui::KeyPosition pos) { holdKey(pos, 0); }

void ViewHost::holdKey(ui::KeyPosition pos, int repeats) {
    sync();
    QWidget* w = impl_->focusTarget();
    if (!w) return;
    const QString text = UsText(pos);
    auto send = [&](QEvent::Type type, unsigned long stamp) {
        QKeyEvent e(type, UsKey(pos), Qt::NoModifier, X11KeyCode(pos), 0, 0, text);
        e.setTimestamp(stamp);
        QApplication::sendEvent(w, &e);
    };
    send(QEvent::KeyPress, ++impl_->keyStamp);
    sync();
    // Each repeat sends a release and a press with the same stamp, as some X servers report
    // auto-repeat; the main view holds the release back and drops it when that press arrives.
    for (int i = 0; i < repeats; ++i) {
        const unsigned long stamp = ++impl_->keyStamp;
        send(QEvent::KeyRelease, stamp);
        send(QEvent::KeyPress, stamp);
        sync();
    }
    send(QEvent::KeyRelease, ++impl_->keyStamp);
    // Nothing follows the last release: it is final.
    impl_->views.main.flushKeyReleases();
    sync();
}

}  // namespace velondo::view
