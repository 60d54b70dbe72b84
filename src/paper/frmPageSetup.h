#pragma once
#include "paper/PaperKind.h"
#include "platform/Length.h"

#include <QDialog>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

// The moc reads this header, so it names the value types only.
struct CDocument;
class CDBConnection;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace paper {
enum class Unit;
enum class Rounding;
enum class Least;
enum class EnvelopeBox;
struct EnvelopePositions;
struct AddressFont;
struct AddressRoom;
} // namespace paper
namespace platform {
struct PrinterFault;
enum class SheetWay;
} // namespace platform

// "Page Setup": the paper of one printed piece (an envelope, a label sheet, a stationery page),
// its printer, size, orientation and margins, shown in inches or millimetres. Everything the user
// changes is held until OK, which writes it in one transaction; Cancel, Esc and the title bar's
// close write nothing and give the caller's settings back as they were.
class frmPageSetup : public QDialog {
    Q_OBJECT
public:
    explicit frmPageSetup(QWidget* parent = nullptr);
    ~frmPageSetup() override;

    // Sets up the paper of piece `PaperID` of kind `PaperType` (1 envelope, 2 label sheet, 8
    // stationery) on `DocSetup`, or on settings of its own when the caller passes none. True when
    // the user confirmed and the writes completed; `PaperID` then holds the piece's id (a new
    // sheet's too) and `Description` the envelope's description or the sheet's part number. A piece
    // that cannot be shown is said in a message and the dialog does not open.
    bool Setup_Paper(qint64& PaperID, qint64 PartyID, QString& Description, qint32 PaperType, CDocument* DocSetup);

    // What an envelope's addresses need of it in `font`, as the label report prints them: one line,
    // and the return address's lines and the width of the box it prints in. A position box's range
    // leaves this room (paper::positionLimit); a check before printing may ask for it too.
    static paper::AddressRoom addressRoomOf(const paper::AddressFont& font);

    // `page` with its paper's height and width as its unit names them: a driver's paper given in
    // inches is, in millimetres, as it is named (Letter 215.9 mm. wide, its twips 215.87 mm.).
    static CDocument pageAsNamed(const CDocument& page);

protected:
    void accept() override;
    void reject() override;

private:
    // The tabs, in the order of their indexes.
    enum Tab { PaperSetupTab, AddressTab, LabelTab, MarginsTab };

    void buildPaperTab(QWidget& tab);
    void buildAddressTab(QWidget& tab);
    void buildLabelTab(QWidget& tab);
    void buildMarginsTab(QWidget& tab);
    // One frame of the "Address Position" tab: its two choices and its two position boxes.
    struct AddressFrame {
        QString caption;
        QRadioButton** automatic;
        QRadioButton** custom;
        const char* choice; // the pair's name, as "optContentPosition"
        QString autoCaption;
        QString customCaption;
        QLineEdit** topBox;
        QLineEdit** leftBox;
        const char* prefix; // the boxes' middle name, as "Content"
        int unitIndex;      // the top box's unit caption; the left box's follows
    };
    QGroupBox* addressFrame(QWidget& tab, const AddressFrame& frameOf);
    // Each position box takes what lies on the envelope when it is left.
    void connectPositionBoxes();
    // The maker, part number and description of the "Label Setup" tab.
    QLayout* buildLabelNames(QWidget& tab);
    // The six lengths and two counts of the sheet, in two columns.
    QLayout* buildLabelDimensions(QWidget& tab);
    // Each length and count box takes what keeps the labels on their paper when it is left.
    void connectLabelDimensions();
    // A length box named `name` with its unit caption `lblUnits(unitIndex)`, checked when left.
    QWidget* lengthBox(QLineEdit*& box, const QString& name, int unitIndex, const QString& what);

    // Reads the piece and fills the dialog by kind; false (said in a message) when it cannot be shown.
    bool load();
    bool loadEnvelope();
    bool loadLabelSheet();
    bool loadStationery();
    void showTabs(bool address, bool label, bool margins);
    void selectOrientation();

    paper::Unit unit() const;
    // Shows every length in `unit` and keeps the unit in the settings; stores no length.
    void chooseUnit(paper::Unit unit);
    void showLengths();
    // Shows `length` in `box` to the decimals it needs to read as stored, so that a box left as it
    // was shown keeps the stored length; a driver's paper as its unit names it.
    void showLength(QLineEdit& box, Length length);
    void showPaperLength(QLineEdit& box, Length length);
    // Whether `box` still holds what the dialog last showed in it.
    static bool showsStored(const QLineEdit& box);
    void showMultiple(bool ticked);
    void switchMultiple(bool ticked);
    void fillMakers();
    void chooseOrientation(qint32 orientation);

    // The "PaperSetup" tab (frmPageSetupPrinters.cpp).
    // Lists the installed printers and selects the settings' printer (the default for none).
    void fillPrinters();
    // The chosen printer's sizes and bins, the size and bin of the settings selected.
    void printerStep();
    // The chosen size's code, its height and width from the printer for a driver's size, and
    // whether they are typed. False when the printer failed (said in a message).
    bool sizeStep();
    // Without a printer: a paper of no size takes the size its code names.
    void sizeWithoutPrinter();
    // Says why the printer failed; a printer that cannot be used leaves the list.
    void printerFailed(const platform::PrinterFault& fault);
    void buildPrinterLeaves();

    // The "Label Setup" tab's sheet choice (frmPageSetupLabels.cpp).
    void buildLabelChoices();
    // The maker chosen for stationery several per sheet: its card sheets are listed.
    void makerChosen();
    // Leaving the maker box: a typed maker is stored at once (or the stored one of that name
    // taken). False, said in a message, for an empty name.
    bool makerLeft();
    // Lists the card sheets of the settings' maker and selects the settings' sheet (or the first).
    void listCardSheets();
    // Loads the sheet of part-number entry `index` into the settings and the boxes.
    void sheetChosen(int index);
    // After a key in the part-number box: a completed entry loads its sheet, other text none.
    void partNumberTyped();
    // Leaving the part-number box takes the whole dialog into the settings; -1 marks a part number
    // typed new. False, said in a message, when a box holds no number.
    bool partNumberLeft();
    // "0" in the six lengths and the two counts of the sheet.
    void showNoSheet();
    // Runs `fill` with the boxes' change handlers quiet: what the dialog puts in a box is no typing.
    template <typename Fill>
    void quietly(Fill&& fill)
    {
        const bool filling = m_filling;
        m_filling = true;
        fill();
        m_filling = filling;
    }
    void positionsChosen();
    void partNumberEdited(const QString& text);

    // The length in `box`, or a message and none when it holds no number or one out of the range
    // that starts at `least` (any number without one).
    std::optional<Length> typedLength(QLineEdit& box, paper::Rounding rounding, std::optional<paper::Least> least);
    // The label's height and width are sizes; its margins and pitches start at zero.
    static paper::Least leastOfLabelDim(std::size_t index);
    // Every shown box that can be typed in, checked as if left: false at the first refusal.
    bool boxesTaken();

    // What fits on the paper (frmPageSetupFit.cpp).
    // The sheet's labels lie apart on its paper and end on it; else a message naming the box to change.
    bool sheetFits();
    // A sheet changed by a box of the way `way` keeps its labels on the paper that way; else a
    // message naming `box`, which keeps the focus.
    bool gridStaysOnPaper(const CDocument& changed, platform::SheetWay way, QLineEdit& box);
    QString gridPastPaperText(const CDocument& sheet, platform::SheetWay way, const QString& what) const;
    // The box to name for a grid run off its paper `way` after `changed` was left: that box where a
    // value of it brings the grid back on the paper, else the margin when not even the first row
    // (column) fits, else the count.
    QLineEdit* mendingBox(const CDocument& sheet, platform::SheetWay way, QLineEdit& changed) const;
    static Length CDocument::* labelDimOf(std::size_t index);
    // The way the labels follow each other that label length `index` and count `index` add to.
    static platform::SheetWay wayOfLabelDim(std::size_t index);
    static platform::SheetWay wayOfCount(std::size_t index);
    // A page printed one per sheet keeps room between its margins; else a message naming the box.
    bool marginsFit();
    // Leaving margin box `index`: a number, in range, that leaves room on the page.
    bool marginLeft(int index);
    static Length CDocument::* marginOf(int index);
    // `page` with its margins as their boxes hold them typed, to the fraction of a twip, and its
    // paper as its unit names it: what the margins are judged and said by.
    CDocument typedMargins(const CDocument& page) const;
    // Each address placed by hand lies on the envelope with room for it; else a message naming
    // its box and range.
    bool positionsFit();
    // The delivery address placed by hand lies clear of the return address placed by hand; else a
    // message, the delivery address's top box given the focus.
    bool deliveryApart();
    // The position typed in `box`, or a message and none when it is no length or past its limit.
    std::optional<Length> typedPosition(QLineEdit& box, paper::EnvelopeBox which);
    // The position in `box` when it can be taken without a word.
    std::optional<Length> quietPosition(const QLineEdit& box, paper::EnvelopeBox which) const;
    const paper::AddressRoom& addressRoom() const;
    void marginEdited(int index);

    std::unique_ptr<CDBConnection> m_db;
    qint64 m_paperId = 0;
    qint32 m_paperType = 0;
    paper::PaperKind m_kind = paper::PaperKind::None;
    CDocument* m_settings = nullptr;
    std::unique_ptr<CDocument> m_own;
    std::unique_ptr<CDocument> m_backup;
    std::unique_ptr<paper::EnvelopePositions> m_positions;
    // What the envelope's addresses need of it in their font: the room a position leaves for them.
    std::unique_ptr<paper::AddressRoom> m_addressRoom;
    // The chosen maker's card sheets, as the part-number list offers them.
    std::vector<CDocument> m_cardSheets;
    bool m_newSheet = false;
    bool m_filling = false;
    bool m_result = false;
    QString m_description;

    // In pairs as the form numbers them: optUnitsOfMeasure(0, 1), optOrientation(1, 2),
    // optContentPosition(0, 1), optReturnAddress(0, 1); cmdButton(0, 1) for OK and Cancel.
    QRadioButton *optInches{}, *optMillimetres{}, *optPortrait{}, *optLandscape{}, *optContentAuto{},
        *optContentCustom{}, *optReturnAuto{}, *optReturnCustom{};
    QCheckBox *chkMultiple{};
    QTabWidget *tabSetup{};
    std::array<QLabel*, 18> lblUnits{};
    QComboBox *cboPrinters{}, *cboPaperBins{}, *cboEnvelopeSizes{}, *cboTextAngle{}, *cboManufacturer{},
        *cboPartNumbers{};
    QLineEdit *sngHeight{}, *sngWidth{}, *sngContentTopMargin{}, *sngContentLeftMargin{},
        *sngReturnTopMargin{}, *sngReturnLeftMargin{}, *txtManufacturer{}, *txtPartNumber{}, *txtDescription{};
    std::array<QLineEdit*, 6> sngLabelDim{};
    std::array<QLineEdit*, 2> lngLabelDim{};
    std::array<QLineEdit*, 4> sngMargin{};
    QPushButton *cmdLabelDimensions{}, *cmdOk{}, *cmdCancel{};
};
