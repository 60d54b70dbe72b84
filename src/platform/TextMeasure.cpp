#include "platform/TextMeasure.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTextLayout>
#include <cmath>

namespace platform {

TextMeasure::~TextMeasure() = default;

Length TextMeasure::textHeight(const QString& text, const QFont& font, Length width, bool wordWrap) const
{
    const auto all = lines(text.isEmpty() ? QStringLiteral("T") : text, font, width.toPoints(), wordWrap);
    return all.empty() ? Length() : Length::points(all.back().top + all.back().height);
}

const QImage& pointSurface()
{
    static const QImage surface = [] {
        QImage image(1, 1, QImage::Format_Mono);
        const int dotsPerMetre = qRound(Length::perMetre(Length::PointsPerInch));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return surface;
}

double layoutScale()
{
    // The resolution Qt's layout takes those lengths in, as Qt works it out.
    double screen = 100;
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        screen = Length::ScreenDotsPerInch;
    else if (const QScreen* primary = QGuiApplication::primaryScreen())
        screen = std::round(primary->logicalDotsPerInchY());
    return pointSurface().logicalDpiY() / screen;
}

double layoutUnits(Length length)
{
    return length.toPoints() / layoutScale();
}

Length fromLayoutUnits(double units)
{
    return Length::points(units * layoutScale());
}

QFont textFont(const QFont& font)
{
    QFont out = font;
    out.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    out.setHintingPreference(QFont::PreferNoHinting);
    return out;
}

namespace {

class FontMeasure final : public TextMeasure {
public:
    std::vector<TextLine> lines(const QString& text, const QFont& font, double width, bool wordWrap) const override
    {
        const QFont measured = textFont(font);
        const qreal gap = leading(font);
        QString laidOut = text;
        laidOut.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout layout(laidOut, measured, const_cast<QImage*>(&pointSurface()));
        QTextOption option;
        // Words break at blanks; a word longer than the line (an e-mail address) breaks where it must.
        option.setWrapMode(wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::ManualWrap);
        layout.setTextOption(option);
        std::vector<TextLine> out;
        qreal top = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(wordWrap ? width : 1e6);
            TextLine one;
            one.text = laidOut.mid(line.textStart(), line.textLength());
            if (one.text.endsWith(QChar::LineSeparator))
                one.text.chop(1);
            one.width = line.naturalTextWidth();
            one.top = top;
            one.ascent = line.ascent();
            one.height = line.height();
            out.push_back(one);
            top += line.height() + gap;
        }
        layout.endLayout();
        return out;
    }

    double width(const QString& text, const QFont& font) const override
    {
        const QFontMetricsF metrics(textFont(font), &pointSurface());
        qreal widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        return widest;
    }

    double lineHeight(const QFont& font) const override { return QFontMetricsF(textFont(font), &pointSurface()).height(); }
    double leading(const QFont& font) const override
    {
        return std::max<qreal>(0, QFontMetricsF(textFont(font), &pointSurface()).leading());
    }
};

} // namespace

std::shared_ptr<const TextMeasure> TextMeasure::standard()
{
    static const std::shared_ptr<const TextMeasure> measure = std::make_shared<FontMeasure>();
    return measure;
}

std::vector<TextLine> textLines(const QString& text, const QFont& font, double width, bool wordWrap)
{
    return TextMeasure::standard()->lines(text, font, width, wordWrap);
}

Length textHeight(const QString& text, const QFont& font, Length width, bool wordWrap)
{
    return TextMeasure::standard()->textHeight(text, font, width, wordWrap);
}

Length textWidth(const QString& text, const QFont& font) { return TextMeasure::standard()->textWidth(text, font); }

} // namespace platform
