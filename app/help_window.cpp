#include "app/help_window.h"

#include <QKeyEvent>

namespace {

// Written for a doctor or student who opens the program for the first time.
const char* const Guide = R"(
<h2>Using Velmoran</h2>
<p>Velmoran lists the bacteria that may cause an infection and, among them, those whose features match what you
saw of the microorganism.</p>

<h3>Steps</h3>
<ol>
<li>Choose the clinical scenario in <b>Scenario selection</b> (Alt+S), then the infection in
<b>Actual scenario</b> (Alt+A).</li>
<li>Where the causes of that infection depend on the patient, <b>Patient condition</b> (Alt+P) lists the
conditions. Leave it blank for no particular condition.</li>
<li>Mark what you saw: the stain (Alt+T) or the cell wall (Alt+W), the shape (Alt+E) and, in the modes with
growth, the growth requirements (Alt+G). The arrow keys move between the items of a group.</li>
<li>Press <b>Search</b> or Enter. <b>Possible causes</b> (Alt+C) and <b>Most likely cause</b> (Alt+M) show the
answer.</li>
</ol>
<p>In a list, the arrow keys change the entry; Alt+Down opens it. When you change a choice after a search, the
answer is dimmed until you search again: it belongs to the earlier choices.</p>

<h3>The four modes</h3>
<p><b>Options &gt; Identification</b> decides which features the search compares:</p>
<ul>
<li><b>Stain + shape</b> (the mode at start): Gram stain or acid-fast, and shape.</li>
<li><b>Stain + shape + growth</b>: also aerobic, anaerobic, facultative or non-culturable.</li>
<li><b>Cell wall + shape</b>: the cell wall in place of the stain.</li>
<li><b>Cell wall + shape + growth</b>: cell wall, shape and growth.</li>
</ul>
<p>The window shows only the groups the mode compares; a hidden group keeps its choice.</p>

<h3>Common, uncommon and the patient condition</h3>
<p><b>Possible causes</b> lists the common causes of the infection on its first line and the uncommon ones on
the second. Some causes are common only in patients with a certain condition, for example
"Hospital-acquired" or "Elderly": with the blank entry they are listed as uncommon; choose the patient's
condition and the causes that go with it are listed as common. Causes marked as uncommon stay uncommon.</p>

<h3>When the most likely cause is "???"</h3>
<p>No possible cause of this infection has exactly the features you marked. Check the marks and the mode, look
at the possible causes, and think of a cause outside the list: a rarer organism, a mixed infection or a
contaminated sample. Send the sample to the laboratory for culture and identification.</p>

<h3>The reference files</h3>
<p>All that Velmoran knows comes from three text files, <tt>bacteria.txt</tt>, <tt>infections.txt</tt> and
<tt>suppl.txt</tt>, read from the folder the program is started in. The bundled files follow standard
microbiology textbooks and guidelines, with common and uncommon causes as taught for high-income countries.
To use your own, copy the three files into a folder, edit them there (the columns are fixed; check them with
<tt>velmoran-check</tt>) and start Velmoran in that folder. If a file cannot be read, a notice at the bottom
of the window says what is missing.</p>

<h3>Keys</h3>
<p>Enter: Search. Ctrl+Q: Exit. F1: this guide. Alt and the underlined letter: the menus and the controls.</p>

<p><b>Velmoran supports teaching and clinical decisions. It does not replace a microbiology laboratory.</b></p>
)";

}  // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Using Velmoran"));
    setAccessibleName(QStringLiteral("Using Velmoran"));
    document()->setDocumentMargin(14);
    setHtml(QString::fromUtf8(Guide));
    resize(560, 640);
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}
