#include "app/print_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

namespace velmoran {

namespace {

// Where the module is: installed, beside the program's folder as the
// package lays them out (bin/ and lib/.../velmoran/); then, for the programs
// of the build tree that stand elsewhere (tests, tools), where it was built.
QStringList modulePaths()
{
    QStringList paths{QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(VELMORAN_PRINT_MODULE_FROM_PROGRAM))};
#ifdef VELMORAN_PRINT_MODULE_BUILT
    paths << QStringLiteral(VELMORAN_PRINT_MODULE_BUILT);
#endif
    return paths;
}

const CaseSummaryPrinting* load(QString& problem)
{
    QString firstError;
    for (const QString& path : modulePaths()) {
        QLibrary module(path);
        const auto entry = reinterpret_cast<VelmoranCaseSummaryPrintingEntry>(module.resolve(CaseSummaryPrintingEntry));
        if (entry != nullptr)
            return entry();
        if (firstError.isEmpty())
            firstError = module.errorString();
    }
    problem = QStringLiteral("Printing is not available: %1").arg(firstError);
    return nullptr;
}

}  // namespace

const CaseSummaryPrinting* caseSummaryPrinting(QString& problem)
{
    static const CaseSummaryPrinting* printing = nullptr;
    if (printing == nullptr)
        printing = load(problem);
    return printing;
}

}  // namespace velmoran
