// Help > Using Velmoran: a short guide in a window of its own, which stays
// open while the user works in the main window.
#pragma once

#include <QTextBrowser>

class HelpWindow : public QTextBrowser {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

protected:
    // Escape closes the guide, as it would a dialog.
    void keyPressEvent(QKeyEvent* event) override;
};
