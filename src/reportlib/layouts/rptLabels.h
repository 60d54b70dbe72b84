#pragma once
#include "reportlib/ReportBase.h"

#include <QFont>
#include <QRectF>
#include <QStringList>
#include <memory>

namespace reportlib {

// The chosen name rows of one label piece on a sheet of labels (across, then down), or of one
// envelope piece on envelopes (one a page, with an optional return address). The labels and
// envelopes windows set its properties by name; lengths are in twips.
class rptLabels : public ReportBase {
    Q_OBJECT
    Q_PROPERTY(bool Envelopes MEMBER m_envelopes)
    Q_PROPERTY(qint64 PaperSetupID MEMBER m_paperSetupId)
    Q_PROPERTY(QString ConnectionString READ connectionString WRITE setConnectionString)
    Q_PROPERTY(double PaperWidth MEMBER m_paperWidth)
    Q_PROPERTY(double PaperHeight MEMBER m_paperHeight)
    Q_PROPERTY(double TMargin MEMBER m_topMargin)
    Q_PROPERTY(double LMargin MEMBER m_leftMargin)
    Q_PROPERTY(int NumberAcross MEMBER m_numberAcross)
    // The rows the sheet has; 0 prints as many rows as fit the paper.
    Q_PROPERTY(int NumberDown MEMBER m_numberDown)
    Q_PROPERTY(double LabelWidth MEMBER m_labelWidth)
    Q_PROPERTY(double LabelHeight MEMBER m_labelHeight)
    Q_PROPERTY(double HPitch MEMBER m_hPitch)
    Q_PROPERTY(double VPitch MEMBER m_vPitch)
    // 0 left, 1 right, 2 centred.
    Q_PROPERTY(int LAlignment MEMBER m_alignment)
    Q_PROPERTY(QString FontName MEMBER m_fontName)
    // Points, fractions kept: the windows' font dialogs give sizes such as 10.5.
    Q_PROPERTY(double FontSize MEMBER m_fontSize)
    Q_PROPERTY(bool FontBold MEMBER m_fontBold)
    Q_PROPERTY(bool FontItalic MEMBER m_fontItalic)
    // A colour number as the font dialog gives it: red in the low byte, then green, then blue.
    Q_PROPERTY(int FontColor MEMBER m_fontColor)
    // Degrees (0 or 90), held in tenths.
    Q_PROPERTY(int TextAngle READ textAngle WRITE setTextAngle)
    Q_PROPERTY(QString PrinterName MEMBER m_printerName)
    // A driver's paper-size code; from 256 on the envelope's own PaperWidth x PaperHeight.
    Q_PROPERTY(int PaperSize MEMBER m_paperSize)
    Q_PROPERTY(bool AutoPositionContent MEMBER m_autoContent)
    Q_PROPERTY(double ContentTopPosition MEMBER m_contentTop)
    Q_PROPERTY(double ContentLeftPosition MEMBER m_contentLeft)
    Q_PROPERTY(bool AutoPositionReturn MEMBER m_autoReturn)
    Q_PROPERTY(double ReturnTopPosition MEMBER m_returnTop)
    Q_PROPERTY(double ReturnLeftPosition MEMBER m_returnLeft)
    Q_PROPERTY(QString ReturnAddress READ returnAddress WRITE setReturnAddress)
    // Accepted for the callers' sake; they change nothing on paper.
    Q_PROPERTY(qint64 EventID MEMBER m_eventId)
    Q_PROPERTY(QString TimeFormat MEMBER m_timeFormat)
    Q_PROPERTY(QString DateFormat MEMBER m_dateFormat)
    Q_PROPERTY(double DisplayBorder READ displayBorder WRITE setDisplayBorder)
    // The envelopes window also hands over the envelope's size under these names; the page comes
    // from PaperWidth and PaperHeight.
    Q_PROPERTY(double Width READ ignored WRITE ignore)
    Q_PROPERTY(double Height READ ignored WRITE ignore)

public:
    explicit rptLabels(QObject* parent = nullptr);

    // After a run of envelopes: one sentence for each way copies print cut or over each other (a
    // delivery address off the envelope, the return address off it, a delivery address over the
    // return address), naming the copies by their first lines; empty when every copy prints whole.
    // The report says them before its pages are shown; a check before printing may ask for them.
    QStringList envelopesCut() const;
    // The copies, by their first lines in the order printed, whose delivery address runs off the
    // envelope or loses words in its box as printed (shrunk where it does not fit), whose return
    // address does, and whose delivery address prints over the return address
    // or less than a line from it.
    const QStringList& deliveryRunningOff() const { return m_runningOff; }
    const QStringList& returnRunningOff() const { return m_returnOff; }
    const QStringList& deliveryOverReturn() const { return m_overReturn; }

    // After a run: the question naming the labels or envelopes whose address would lose a line or a
    // word in its own box, as the pages print; empty when every one prints whole.
    QString addressesCutQuestion() const;

    int textAngle() const { return m_textAngle; }
    void setTextAngle(int degrees) { m_textAngle = degrees * 10; }
    const QString& returnAddress() const { return m_returnAddress; }
    void setReturnAddress(const QString& address) { m_returnAddress = address.trimmed(); }
    double displayBorder() const { return m_displayBorder ? 1 : 0; }
    void setDisplayBorder(double border) { m_displayBorder = border != 0; }
    double ignored() const { return 0; }
    void ignore(double) {}

protected:
    void reportStart() override;
    void reportEnd() override;
    void noData() override;

private:
    void startLabels();
    void startEnvelopes();
    void refuseAddressesOffTheEnvelope() const;
    void placeEnvelope();
    void placeReturnAddress(const QString& address);
    // `a` is the width of the address's longest line.
    void placeDeliveryAddress(Length a);
    // An upright address placed by hand: the size it prints at and the box that size leaves it.
    void fitPlacedDelivery(const QString& text);
    // Notes, on the laid-out envelopes, the copies whose delivery address runs off or loses words,
    // whose return address does, and whose delivery address prints over the return address.
    void judgeEnvelopesAsPrinted();
    QFont textFont() const;
    Length measuredWidth(const QString& text) const;

    bool m_envelopes = false;
    qint64 m_paperSetupId = 0;
    double m_paperWidth = 0;
    double m_paperHeight = 0;
    double m_topMargin = 0;
    double m_leftMargin = 0;
    int m_numberAcross = 1;
    int m_numberDown = 0;
    double m_labelWidth = 0;
    double m_labelHeight = 0;
    double m_hPitch = 0;
    double m_vPitch = 0;
    int m_alignment = 0;
    QString m_fontName;
    double m_fontSize = 0;
    bool m_fontBold = false;
    bool m_fontItalic = false;
    int m_fontColor = 0;
    int m_textAngle = 0;
    QString m_printerName;
    int m_paperSize = 0;
    bool m_autoContent = false;
    double m_contentTop = 0;
    double m_contentLeft = 0;
    bool m_autoReturn = false;
    double m_returnTop = 0;
    double m_returnLeft = 0;
    QString m_returnAddress;
    qint64 m_eventId = 0;
    QString m_timeFormat;
    QString m_dateFormat;
    bool m_displayBorder = false;

    Section *m_detail{}, *m_ghSpace{}, *m_gfSpace{};
    Label *m_txtLabel{}, *m_txtReturn{};
    // Set at report start: what texts are measured with, the page as it prints, the font's line
    // height and the address's top.
    std::shared_ptr<const platform::TextMeasure> m_measure;
    QFont m_setFont;
    Length m_pageWidth;
    Length m_pageHeight;
    Length m_lineHeight;
    Length m_contentTopAtStart;
    // The first lines of the addresses that run off their envelope or lose words, in the order printed.
    QStringList m_runningOff;
    // The copies whose return address runs off, and those whose delivery address prints over it or
    // less than a line from it.
    QStringList m_returnOff;
    QStringList m_overReturn;
};

} // namespace reportlib
