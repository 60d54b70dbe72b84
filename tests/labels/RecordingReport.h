#pragma once
#include "reports/FakeReport.h"

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

// A label report as the windows reach it by name: it has the label report's properties and no
// other, so a misspelt name is refused as by the real one, and it records every value set, in
// order and with the type it was passed as.
class RecordingReport : public FakeReport {
    Q_OBJECT
    Q_PROPERTY(QVariant Envelopes READ read WRITE setEnvelopes)
    Q_PROPERTY(QVariant PaperSetupID READ read WRITE setPaperSetupID)
    Q_PROPERTY(QVariant ConnectionString READ read WRITE setConnectionString)
    Q_PROPERTY(QVariant PaperWidth READ read WRITE setPaperWidth)
    Q_PROPERTY(QVariant PaperHeight READ read WRITE setPaperHeight)
    Q_PROPERTY(QVariant TMargin READ read WRITE setTMargin)
    Q_PROPERTY(QVariant LMargin READ read WRITE setLMargin)
    Q_PROPERTY(QVariant NumberAcross READ read WRITE setNumberAcross)
    Q_PROPERTY(QVariant NumberDown READ read WRITE setNumberDown)
    Q_PROPERTY(QVariant LabelWidth READ read WRITE setLabelWidth)
    Q_PROPERTY(QVariant LabelHeight READ read WRITE setLabelHeight)
    Q_PROPERTY(QVariant HPitch READ read WRITE setHPitch)
    Q_PROPERTY(QVariant VPitch READ read WRITE setVPitch)
    Q_PROPERTY(QVariant LAlignment READ read WRITE setLAlignment)
    Q_PROPERTY(QVariant FontName READ read WRITE setFontName)
    Q_PROPERTY(QVariant FontBold READ read WRITE setFontBold)
    Q_PROPERTY(QVariant FontItalic READ read WRITE setFontItalic)
    Q_PROPERTY(QVariant FontSize READ read WRITE setFontSize)
    Q_PROPERTY(QVariant FontColor READ read WRITE setFontColor)
    Q_PROPERTY(QVariant TextAngle READ read WRITE setTextAngle)
    Q_PROPERTY(QVariant Orientation READ read WRITE setOrientation)
    Q_PROPERTY(QVariant PrinterName READ read WRITE setPrinterName)
    Q_PROPERTY(QVariant PaperSize READ read WRITE setPaperSize)
    Q_PROPERTY(QVariant AutoPositionContent READ read WRITE setAutoPositionContent)
    Q_PROPERTY(QVariant ContentTopPosition READ read WRITE setContentTopPosition)
    Q_PROPERTY(QVariant ContentLeftPosition READ read WRITE setContentLeftPosition)
    Q_PROPERTY(QVariant AutoPositionReturn READ read WRITE setAutoPositionReturn)
    Q_PROPERTY(QVariant ReturnTopPosition READ read WRITE setReturnTopPosition)
    Q_PROPERTY(QVariant ReturnLeftPosition READ read WRITE setReturnLeftPosition)
    Q_PROPERTY(QVariant ReturnAddress READ read WRITE setReturnAddress)

public:
    // record must point to a log that lives as long as the report, since every setter writes
    // through it.
    explicit RecordingReport(std::vector<std::pair<QString, QVariant>>* record, QObject* parent = nullptr);

    // The read side of every property, so reading one back never shows what was set.
    QVariant read() const { return {}; }
    // Each setter logs under its property's exact name, which the tests match against the order
    // and values the window sets.
    void setEnvelopes(const QVariant& v) { note("Envelopes", v); }
    void setPaperSetupID(const QVariant& v) { note("PaperSetupID", v); }
    void setConnectionString(const QVariant& v) { note("ConnectionString", v); }
    void setPaperWidth(const QVariant& v) { note("PaperWidth", v); }
    void setPaperHeight(const QVariant& v) { note("PaperHeight", v); }
    void setTMargin(const QVariant& v) { note("TMargin", v); }
    void setLMargin(const QVariant& v) { note("LMargin", v); }
    void setNumberAcross(const QVariant& v) { note("NumberAcross", v); }
    void setNumberDown(const QVariant& v) { note("NumberDown", v); }
    void setLabelWidth(const QVariant& v) { note("LabelWidth", v); }
    void setLabelHeight(const QVariant& v) { note("LabelHeight", v); }
    void setHPitch(const QVariant& v) { note("HPitch", v); }
    void setVPitch(const QVariant& v) { note("VPitch", v); }
    void setLAlignment(const QVariant& v) { note("LAlignment", v); }
    void setFontName(const QVariant& v) { note("FontName", v); }
    void setFontBold(const QVariant& v) { note("FontBold", v); }
    void setFontItalic(const QVariant& v) { note("FontItalic", v); }
    void setFontSize(const QVariant& v) { note("FontSize", v); }
    void setFontColor(const QVariant& v) { note("FontColor", v); }
    void setTextAngle(const QVariant& v) { note("TextAngle", v); }
    void setOrientation(const QVariant& v) { note("Orientation", v); }
    void setPrinterName(const QVariant& v) { note("PrinterName", v); }
    void setPaperSize(const QVariant& v) { note("PaperSize", v); }
    void setAutoPositionContent(const QVariant& v) { note("AutoPositionContent", v); }
    void setContentTopPosition(const QVariant& v) { note("ContentTopPosition", v); }
    void setContentLeftPosition(const QVariant& v) { note("ContentLeftPosition", v); }
    void setAutoPositionReturn(const QVariant& v) { note("AutoPositionReturn", v); }
    void setReturnTopPosition(const QVariant& v) { note("ReturnTopPosition", v); }
    void setReturnLeftPosition(const QVariant& v) { note("ReturnLeftPosition", v); }
    void setReturnAddress(const QVariant& v) { note("ReturnAddress", v); }

private:
    // The name is turned into a QString and the variant is copied into the log as passed, keeping
    // its type.
    void note(const char* name, const QVariant& value) { m_record->emplace_back(QString::fromLatin1(name), value); }
    // The caller's log, not owned here.
    std::vector<std::pair<QString, QVariant>>* m_record;
};
