#include <array>

#include "app/shell.h"
#include "drill/results.h"
#include "input/input.h"
#include "journal/recording.h"
#include "microphone/microphone.h"
#include "notation/notation.h"
#include "sound/install.h"
#include "sound/sound.h"
#include "storage/profile_files.h"
#include "storage/state_files.h"
#include "ui/help.h"
#include "ui/layout.h"
#include "ui/options_box.h"
#include "ui/panels.h"

namespace velondo::app {

namespace {

constexpr double kDesignHeight = 11520;
constexpr std::array<int, 10> kSplashMs = {2000, 2025, 2050, 2075, 2100,
                                           2125, 2150, 2200, 2250, 2300};

}  // namespace

int SplashDuration(int index) { return kSplashMs[static_cast<size_t>(index - 1)]; }

void ScaleSplash(Program& p) {
    const ScreenSize screen = p.ports.screen->size();
    const double fy = screen.height / kDesignHeight, fx = screen.width / ui::kDesignWidth;
    SplashWindow& s = p.splash;
    for (Control* c : {&s.frmSplashVelondo7, &s.ImgScreen, &s.lblSplash[3]}) {
        c->height *= fy;
        c->top *= fy;
        c->width *= fx;
        c->left *= fx;
    }
    s.lblSplash[3].fontSize *= screen.height / 11550;
}

void SplashLoad(Program& p) {
    p.ports.random->seedFromClock(p.ports.clock->now());
    if (p.ports.screen->size().height != kDesignHeight) ScaleSplash(p);
    // The splash shares nothing with the main window but the data root, found the same way;
    // an installed tree gets the student's own copy first, which the probe then finds.
    PrepareDataRoot(p);
    p.state.Dir = FindDataRoot(p);
    // What writes cut short by a kill left behind; no other Velondo writes here meanwhile.
    if (p.dataWritable())
        for (const char* folder : {"Velondo7/Dati", "Velondo7/Impostazioni"})
            p.ports.files->removeLeftovers(p.path(folder));
    p.splash.ImgScreen.picture = p.path("Velondo7/Grafica/Schermata.jpg");
    sound::LoadSplashMusic(p);
    const DateTime now = p.ports.clock->now();
    const double r = p.ports.random->next();
    const int j = ChoiceIndex(10, r + now.minute / 60.0 - now.hour / 25.0);
    p.splash.TmrVia.setInterval(SplashDuration(j));
    p.splash.TmrVia.setEnabled(true);
    sound::PlaySound(p, sound::players::GregorianoSplash);
    sound::PrefetchSounds(p);
    p.splash.frmSplashVelondo7.visible = true;
    p.splashLoaded = true;
}

void SplashTimer(Program& p) {
    p.splash.TmrVia.setEnabled(false);
    MainLoad(p);
    p.main.TmrScaricaSplash.setEnabled(true);
}

void MainLoad(Program& p) {
    MainWindow& m = p.main;
    p.state.Dir = FindDataRoot(p);
    p.state.NomeFileDialogo = ExampleProfileFile();
    p.state.PercorsoFileDaAprire = p.path(kProfileFolder) + ExampleProfileFile();
    p.ports.random->seedFromClock(p.ports.clock->now());

    // The panels over the staff area; the save prompt stands smaller in its middle.
    for (int i = 0; i < kPanels; ++i) {
        const Panel panel = static_cast<Panel>(i);
        if (panel == Panel::SavePrompt)
            m.panel(panel).place(2843, 3570);
        else
            m.panel(panel).place(165, 2100);
    }
    m.fraLogo.place(5880, 210);
    m.FraStampa.place(0, 0);
    m.fraPreparaStampa.place(4890, 3675);

    storage::ReadDefaultProfile(p);
    drill::RebuildHistogram(p);
    if (p.ports.screen->size().height != kDesignHeight) ui::ScaleLayout(p);
    ui::FillHelpList(p.main.lstGuida);
    storage::ReadOptions(p);
    ui::SyncOptionButtons(p);
    if (p.state.options.on(Option::KeyMovement))  // keys show their edge
        for (int k = 1; k <= 49; ++k) m.lblTasto[k].border = true;

    const std::string grafica = p.path("Velondo7/Grafica/");
    m.ImgChiave.picture = p.path(notation::ClefImagePath(notation::ClefNumber{1}));
    m.ImgChiavePiccola.picture = m.ImgChiave.picture;
    // The clef panel: each clef, and below it its reference note on its own line.
    for (int c = 1; c <= notation::kClefs; ++c) {
        const notation::ClefNumber clef{c};
        m.ImgSceltaChiave[c].picture = p.path(notation::ClefImagePath(clef));
        m.ImgSceltaChiave[c + notation::kClefs].picture = p.path(notation::NoteImagePath(
            notation::ReferencePosition(clef), notation::Spelling::Natural));
    }
    for (int i = 1; i <= notation::kSpellingClasses; ++i)
        m.ImgSceltaAlterazioni[i].picture =
            p.path(std::string(notation::kSpellingFacts[static_cast<size_t>(i - 1)].picture));
    m.ImgVarie[6].picture = grafica + "Logo.jpg";
    m.ImgTavola.picture = grafica + "Tavola.gif";

    sound::LoadSounds(p);
    // Before the name, the last file of the start-up: once the name is read the journal is open.
    journal::Open(p);
    storage::ReadStudentName(p);
    if (sound::ProgramNoisesOn(p.state.options)) sound::PlaySound(p, sound::players::Tic);

    ui::ShowPanel(p, Panel::Main, true);
    ShowDataRootProblem(p);
    m.frmVelondo7Principale2.visible = true;
    p.mainLoaded = true;
    input::StartListening(p);
    microphone::Start(p);
}

void UnloadSplash(Program& p) {
    p.main.TmrScaricaSplash.setEnabled(false);
    p.splash.TmrVia.setEnabled(false);
    p.splash.frmSplashVelondo7.visible = false;
    p.splashLoaded = false;
}

}  // namespace velondo::app
