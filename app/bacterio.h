// The main window of Velmoran, TfBacterio, and its one instance fBacterio.
//
// How the parts meet: the design (bacterio.ui) holds every control. At
// creation FormCreate loads the three reference files (data/) into the
// window's tables; the handlers then ask ident/ what the infection and
// condition lists show and what a search finds, and only put the answers
// into the widgets. The list entries keep the bytes they stand for as item
// data, so the logic never depends on how a text is displayed.
//
// Nothing thrown in a handler reaches Qt's event loop: each handler runs
// guarded, and an error shows the error box (message_boxes.h), where the
// user goes on or aborts the program.
#pragma once

#include <QMainWindow>

#include <memory>
#include <optional>
#include <string>

#include "data/tables.h"
#include "ident/explain.h"
#include "ident/search.h"

namespace Ui {
class TfBacterio;
}

class TfBacterio : public QMainWindow {
    Q_OBJECT

public:
    // Sets fBacterio, then runs FormCreate.
    explicit TfBacterio(QWidget* parent = nullptr);
    ~TfBacterio() override;

    // Read-only views of the window's state.
    int mode() const { return Mode; }
    const velmoran::TBacterias& bacterias() const { return Bacterias; }
    const velmoran::TInfections& infections() const { return Infections; }
    const velmoran::TSuppls& suppls() const { return Suppls; }
    // What a search would read now: the chosen infection and condition, the
    // selected features and the mode.
    velmoran::SearchQuery currentQuery() const;

signals:
    // A search has written its answer.
    void searched();

private:
    void FormCreate();
    void cobSelectionChange();
    void cobActualChange();
    void btSearchClick();
    void mFileExitClick();
    void mOptionsId1Click();
    void mOptionsId2Click();
    void mOptionsId3Click();
    void mOptionsId4Click();
    void mHelpAboutClick();

    void connectHandlers();
    // Runs a handler; anything it throws goes to the error box.
    void runGuarded(void (TfBacterio::*handler)());

    void fillInfections();
    void fillConditions();
    void chooseMode(int mode);

    const velmoran::TInfection* chosenInfection() const;
    std::optional<std::string> chosenCondition() const;
    velmoran::FeatureSelection selectedFeatures() const;

    std::unique_ptr<Ui::TfBacterio> ui;
    int Mode = 0;
    velmoran::TBacterias Bacterias;
    velmoran::TInfections Infections;
    velmoran::TSuppls Suppls;
};

// The main window, set before its creation handler runs.
extern TfBacterio* fBacterio;
