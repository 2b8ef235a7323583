/*
 * Shows the guide's HTML, set once at creation, in a text browser that stands as its own window.
 */
#include "app/help_window.h"

#include <QKeyEvent>

#include "app/display_text.h"
#include "window/companion_layout.h"
#include "window/guide.h"

HelpWindow::HelpWindow(QWidget* parent)
    : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("HelpWindow"));
    // Without this flag a browser with a parent would be drawn inside it.
    setWindowFlag(Qt::Window);
    const QString title = velmoran::fromBytes(velmoran::GuideTitle);
    setWindowTitle(title);
    setAccessibleName(title);
    document()->setDocumentMargin(14);
    setHtml(QString::fromStdString(velmoran::guideHtml()));
    resize(velmoran::GuideSizes.preferred.width, velmoran::GuideSizes.preferred.height);
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape with a modifier held goes on to the browser.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}
