#pragma once
// One Velondo per data folder. Two windows on the same files would each rewrite a profile
// from their own memory and number new profiles alike: the first start holds a lock named
// after the folder and listens; a later start asks it to raise its window and ends without
// touching the data.
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>
#include <string>

namespace velondo::view {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // dataRoot: the folder holding Velondo7 that this start would write ("" for none).
    explicit SingleInstance(const std::string& dataRoot);
    ~SingleInstance() override;

    // True when no other Velondo works on the folder; this one then answers later starts.
    bool first() const { return first_; }
    // Asks the Velondo that holds the folder to raise its window; false when it did not
    // answer in time.
    bool raiseFirst();
    // Run in the first Velondo for each later start.
    std::function<void()> onRaise;

private:
    void answer();
    QString key_;
    int lock_ = -1;  // the open lock file; the system lets go of it when the process ends
    QLocalServer server_;
    bool first_ = false;
};

// What a later start says when the first could not be reached.
inline constexpr const char* kAlreadyOpenText =
    "Velondo è già aperto su questi dati. Usa la sua finestra: una seconda finestra "
    "cancellerebbe i risultati dell'altra.";

}  // namespace velondo::view
