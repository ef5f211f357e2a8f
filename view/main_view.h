#pragma once
// The Qt view of a window model: paints its controls and forwards the mouse and the keys
// to the program's handlers.
#include <QCache>
#include <QHash>
#include <QPixmap>
#include <QWidget>
#include <map>
#include <unordered_map>
#include <vector>

#include "core/program.h"
#include "ui/computer_keys.h"
#include "view/qt_adapters.h"

namespace velondo::view {

class ModelView : public QWidget {
    Q_OBJECT
public:
    ModelView(Program& program, ControlRegistry& registry, Control& window, EventGate& gate);

    // Brings the widget in line with the model: shown or hidden, size, place, text boxes.
    void sync();
    // Piano keys released by the desktop and still waiting to see whether an auto-repeat
    // press follows are released now.
    void flushKeyReleases();
    Control& window() { return window_; }

    // A control's rectangle in window pixels, and the clip of its frames.
    QRectF pixelRect(const Control& c) const;

    // The control the mouse would reach at a point: topmost, shown, enabled, with a handler.
    Control* hitTest(QPointF px) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    struct Item {
        Control* control;
        QRectF rect;  // pixels
        QRectF clip;  // the frames it is drawn in
    };
    // What a control last looked like on the screen: where it was painted and a digest of
    // everything its painting reads.
    struct Painted {
        QRect area;
        size_t look = 0;
        friend bool operator==(const Painted&, const Painted&) = default;
    };
    std::vector<Item> drawList() const;
    // The pixels an item's painting may touch.
    QRect paintedArea(const Item& item);
    // Repaints what changed since the last sync: the old and new places of each control
    // that moved, changed its look, appeared or went away.
    void updateChanged(const std::vector<Item>& items);
    void paintControl(QPainter& g, const Item& item);
    // A picture drawn at its own size (kept), and the size of any picture.
    const QPixmap& pixmap(const std::string& path);
    QSize pictureSize(const std::string& path);
    // The picture smoothly scaled to a size in pixels (kept until the size changes).
    const QPixmap& scaledPixmap(const std::string& path, QSize size);
    void forward(Control& c, const char* event, QMouseEvent* e);
    void syncTextBoxes(const std::vector<Item>& items);
    bool showsTextWidget(const Control& c) const;
    // A key of the computer keyboard that plays the piano; nullopt for any other key.
    std::optional<ui::KeyPosition> pianoKey(const QKeyEvent& e) const;

    Program& program_;
    ControlRegistry& registry_;
    Control& window_;
    EventGate& gate_;
    QHash<QString, QPixmap> pixmaps_;
    // Scaled pictures, the least recently drawn given up first past a few windows' worth of
    // pixels: long trials in every clef would otherwise keep every note picture at once.
    QCache<QString, QPixmap> scaledPixmaps_;
    QHash<QString, QSize> pictureSizes_;
    Control* pressed_ = nullptr;
    std::map<Control*, QWidget*> textWidgets_;
    std::unordered_map<const Control*, Painted> painted_;
    bool paintedWhole_ = false;  // painted_ describes the whole window
    Color paintedBack_ = 0;
    // Piano keys released, by position, with the release's time stamp: some X servers
    // report an auto-repeat as a release and a press of the same time stamp.
    std::map<ui::KeyPosition, unsigned long> releasing_;
    bool sized_ = false;
};

}  // namespace velondo::view

namespace velondo::view {

// Both windows of a program, kept in line with the model after every event.
struct ProgramViews {
    ProgramViews(Program& p, EventGate& gate)
        : main(p, p.main.registry, p.main.frmVelondo7Principale2, gate),
          splash(p, p.splash.registry, p.splash.frmSplashVelondo7, gate) {
        splash.setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    }
    void sync() {
        splash.sync();
        main.sync();
    }
    ModelView main;
    ModelView splash;
};

}  // namespace velondo::view
