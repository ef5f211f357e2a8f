// Qt's own save dialog through the program's adapter: a name typed with double quotes is
// kept as typed, its quotes as apostrophes (Qt alone would read it as a list of files and
// keep only what stands between the quotes).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <filesystem>
#include <string>

#include "view/qt_adapters.h"

namespace velondo {
namespace {

namespace fs = std::filesystem;

struct TypedCase {
    const char* name;
    const char* typed;
    const char* file;  // the file name the dialog answers
};
class SaveDialog : public ::testing::TestWithParam<TypedCase> {};

TEST_P(SaveDialog, KeepsTheNameAsTypedWithItsQuotesAsApostrophes) {
    const fs::path dir =
        fs::temp_directory_path() / ("velondo-dialog-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    view::QtDialogs dialogs;
    // Types the name key by key once the dialog is up, then presses its "Salva".
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (!edit) {
            ADD_FAILURE() << "no name box in the dialog";
            dialog->reject();
            return;
        }
        edit->clear();
        const QString typed = QString::fromUtf8(GetParam().typed);
        for (qsizetype i = 1; i <= typed.size(); ++i) {
            edit->setText(edit->text() + typed.at(i - 1));
            emit edit->textEdited(edit->text());
        }
        static_cast<QDialog*>(dialog)->accept();  // the dialog reads the name as on "Salva"
    });
    const std::optional<std::string> chosen = dialogs.saveFile(
        {"Salva l'impostazione con nome", "File di testo (*.txt)|*.txt", dir.string(), "x.txt"});
    fs::remove_all(dir);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(fs::path(*chosen).filename().string(), GetParam().file);
    EXPECT_EQ(fs::path(*chosen).parent_path(), dir);
}
INSTANTIATE_TEST_SUITE_P(
    Names, SaveDialog,
    ::testing::Values(TypedCase{"plain", "Mario", "Mario.txt"},
                      TypedCase{"quoted_part", "Mario \"il grande\"", "Mario 'il grande'.txt"},
                      TypedCase{"all_quoted", "\"Esercizi\"", "'Esercizi'.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velondo

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
