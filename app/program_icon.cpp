#include "app/program_icon.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>

// The icons are compiled into this static library; nothing else would pull
// them into the program.
static void initIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace velmoran {

namespace {

constexpr std::array<int, 6> IconSizes = {16, 32, 48, 64, 128, 256};

class ProgramIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // The smallest drawing at least as large, scaled down if it must be.
        const int side = std::max(size.width(), size.height());
        const auto fitting = std::find_if(IconSizes.begin(), IconSizes.end(), [side](int drawn) { return drawn >= side; });
        const int drawn = fitting != IconSizes.end() ? *fitting : IconSizes.back();
        // Named as PNG, the file is decoded without asking every image
        // plugin whether it reads it; read as an image, it stays out of the
        // pixmap cache.
        QPixmap pixmap = QPixmap::fromImage(QImage(QStringLiteral(":/icons/velmoran-%1.png").arg(drawn), "PNG"));
        if (pixmap.size() != size && !pixmap.isNull())
            pixmap = pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return pixmap;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    // Largest first: the copy of every size that the window system gets is
    // then made in one piece, not grown and copied again for the largest.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (auto size = IconSizes.rbegin(); size != IconSizes.rend(); ++size)
            sizes.append(QSize(*size, *size));
        return sizes;
    }

    QIconEngine* clone() const override { return new ProgramIconEngine; }
    QString key() const override { return QStringLiteral("velmoran-program-icon"); }
    bool isNull() override { return false; }
};

}  // namespace

QIcon programIcon()
{
    initIconResources();
    return QIcon(new ProgramIconEngine);
}

}  // namespace velmoran
