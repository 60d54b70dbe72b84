#pragma once
// What the program and the report library agree on. The program loads the library at run time
// and never links it, so everything it does with a report goes through Qt's meta-object system by
// name, as written here. This header is self-contained: the program includes it without linking
// anything of the library.
#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <algorithm>
#include <cstring>

namespace platform {
class DialogSeam;
}

namespace reportlib::contract {

// The one function the library exports. It makes a new factory object `Report` (owned by the
// caller). `hostDialogs` is the program's dialog seam, so that the messages a report shows go
// where the program's (and its tests') other messages go.
using HostDialogs = platform::DialogSeam& (*)();
using NewFactoryFunction = QObject* (*)(HostDialogs hostDialogs);
inline constexpr const char* NewFactorySymbol = "orvReportsNewFactory";

// Methods every report object offers by name (besides its properties):
//   QString Run()                     lays the report out; the failure's description, or empty
//   bool hasRun()                     whether Run was called
//   bool declined()                   whether the user, asked during the last run, chose not to go
//                                     on (the run then has no pages and no failure): show nothing
//   bool edgeLossAccepted()           whether the user, asked during the last run about text cut at
//                                     the page's edge, chose to print anyway: not asked again
//   void Stop()                       halts a running report (the pages made so far stay)
//   int pageCount()
//   QSizeF pageSizePoints(int page)
//   QMarginsF pageMarginsPoints()     the report's own page margins
//   void paintPage(QPainter* painter, int page)  draws in points: the caller's painter already
//                                     maps one unit to one point (see beginPagePainting)
//   QString printTo(QPrinter* printer) prints the pages of the printer's page range (every page
//                                     when it has none); the failure's description, or empty
//   QString writePdf(QString path)    writes every page to a PDF file
//   QVariantList contents()           the table of contents: maps of "entry" (levels separated by
//                                     backslashes) and "page" (from 0), in the order added
//   QVariantMap pageItems(int page)   what the page prints, item by item, for the exports (see
//                                     PrintedItem below)
// and the signal
//   runProgress(int rowsDone)         every few rows of a run; a preview that processes its events
//                                     there lets its Cancel call Stop while the report runs
// The factory offers `QObject* GetNewReport(QString name)`.

// The report's progress signal, to connect to a slot of the caller's (invalid when the object has none).
inline QMetaMethod progressSignal(const QObject* report)
{
    if (!report)
        return {};
    const QMetaObject* meta = report->metaObject();
    const int index = meta->indexOfSignal("runProgress(int)");
    return index < 0 ? QMetaMethod() : meta->method(index);
}

struct ContentsEntry {
    QString entry;
    int page = 0;
};

// The report's table of contents, read by name.
inline QList<ContentsEntry> contentsOf(QObject* report)
{
    QVariantList list;
    if (!report || !QMetaObject::invokeMethod(report, "contents", Qt::DirectConnection, Q_RETURN_ARG(QVariantList, list)))
        return {};
    QList<ContentsEntry> out;
    for (const QVariant& entry : list) {
        const QVariantMap map = entry.toMap();
        out.append({map.value(QStringLiteral("entry")).toString(), map.value(QStringLiteral("page")).toInt()});
    }
    return out;
}

// One printed item of a page as the exports read it, from the report's own page model (never from
// painted glyphs): its kind, place (points from the page's top left corner), whole text (one item
// per line of a value that holds line breaks; a line that wraps on paper stays one item), font
// size and style, whether a check box is ticked (its caption is a text item of its own) and a
// picture's PNG bytes.
struct PrintedItem {
    enum class Kind { Text, CheckBox, Image };
    Kind kind = Kind::Text;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    QString text;
    double points = 10;
    bool bold = false;
    bool italic = false;
    bool checked = false;
    // A text printed turned (a column caption reading upwards): its box is the one it fills.
    bool turned = false;
    // The page's own number, as the page counts it.
    bool pageNumber = false;
    QByteArray png;
};

// A page's items travel by column, in types every build of Qt knows alike (the program and the
// library each have their own copy of any other), so that a page of many items costs a few values:
// "text" (a QStringList), "geometry" (a QByteArray of five doubles an item: left, top, width,
// height, points), "flags" (a QByteArray of a byte an item: the kind, then 4 bold, 8 italic,
// 16 ticked, 32 turned, 64 the page's number) and "png" (a QByteArrayList, empty but for pictures).
inline QVariantMap printedItemsValue(const QList<PrintedItem>& items)
{
    QStringList texts;
    QByteArray geometry;
    QByteArray flags;
    QByteArrayList pictures;
    texts.reserve(items.size());
    geometry.reserve(items.size() * qsizetype(5 * sizeof(double)));
    flags.reserve(items.size());
    pictures.reserve(items.size());
    for (const PrintedItem& item : items) {
        texts.append(item.text);
        const double numbers[5] = {item.left, item.top, item.width, item.height, item.points};
        geometry.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
        flags.append(char(int(item.kind) | (item.bold ? 4 : 0) | (item.italic ? 8 : 0) | (item.checked ? 16 : 0) | (item.turned ? 32 : 0) | (item.pageNumber ? 64 : 0)));
        pictures.append(item.png);
    }
    return {{QStringLiteral("text"), QVariant(texts)},
            {QStringLiteral("geometry"), QVariant(geometry)},
            {QStringLiteral("flags"), QVariant(flags)},
            {QStringLiteral("png"), QVariant::fromValue(pictures)}};
}

// The printed items of `page` of a run report (method `QVariantMap pageItems(int page)`);
// `offered` (when given) tells whether the report offers them by name at all.
inline QList<PrintedItem> pageItemsOf(QObject* report, int page, bool* offered = nullptr)
{
    QVariantMap map;
    const bool called = report && report->metaObject()->indexOfMethod("pageItems(int)") >= 0
        && QMetaObject::invokeMethod(report, "pageItems", Qt::DirectConnection, Q_RETURN_ARG(QVariantMap, map), Q_ARG(int, page));
    if (offered)
        *offered = called;
    const QStringList texts = map.value(QStringLiteral("text")).toStringList();
    const QByteArray geometry = map.value(QStringLiteral("geometry")).toByteArray();
    const QByteArray flags = map.value(QStringLiteral("flags")).toByteArray();
    const QByteArrayList pictures = map.value(QStringLiteral("png")).value<QByteArrayList>();
    QList<PrintedItem> out;
    const qsizetype count =
        std::min({texts.size(), geometry.size() / qsizetype(5 * sizeof(double)), flags.size(), pictures.size()});
    out.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        PrintedItem item;
        double numbers[5];
        std::memcpy(numbers, geometry.constData() + i * qsizetype(sizeof numbers), sizeof numbers);
        const int flag = flags[i];
        item.kind = (flag & 3) == 1 ? PrintedItem::Kind::CheckBox : (flag & 3) == 2 ? PrintedItem::Kind::Image : PrintedItem::Kind::Text;
        item.left = numbers[0];
        item.top = numbers[1];
        item.width = numbers[2];
        item.height = numbers[3];
        item.points = numbers[4];
        item.text = texts[i];
        item.bold = flag & 4;
        item.italic = flag & 8;
        item.checked = flag & 16;
        item.turned = flag & 32;
        item.pageNumber = flag & 64;
        item.png = pictures[i];
        out.append(std::move(item));
    }
    return out;
}

// Sets the property `name` (matched without regard to case) of `object`. An unknown name is
// refused rather than added as a new dynamic property, so a misspelt setting can never pass
// unnoticed. Returns the failure's description, or an empty text.
inline QString setPropertyByName(QObject* object, const QString& name, const QVariant& value)
{
    if (!object)
        return QStringLiteral("There is no report to set \"%1\" on.").arg(name);
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        QMetaProperty property = meta->property(i);
        if (QString::fromLatin1(property.name()).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (!property.isWritable())
            return QStringLiteral("The report property \"%1\" cannot be set.").arg(name);
        QVariant converted = value;
        if (property.metaType() != QMetaType::fromType<QVariant>() && value.isValid()
            && value.metaType() != property.metaType()) {
            if (!converted.convert(property.metaType()))
                return QStringLiteral("The value given for the report property \"%1\" is not of its type.").arg(name);
        }
        if (!property.write(object, converted))
            return QStringLiteral("The report refused the value given for \"%1\".").arg(name);
        return {};
    }
    return QStringLiteral("The report %1 has no property \"%2\".").arg(object->objectName(), name);
}

// Conditions reach a report as data, never as SQL text: a list of conditions, each a field
// expression of the shipped report catalogue ending in its comparison operator ("Parties.PartyID =")
// and the value, which the report binds as a parameter. The property keeps its name, SQLWhere.
struct Condition {
    QString field;
    QVariant value;
};

inline QVariant criteriaValue(const QList<Condition>& conditions)
{
    QVariantList list;
    for (const Condition& condition : conditions)
        list.append(QVariantMap{{QStringLiteral("field"), condition.field}, {QStringLiteral("value"), condition.value}});
    return list;
}

// The sort a user chose reaches a report as the list of the catalogue's sort fields (SQLOrderBy);
// the report accepts only the fields it lists as its own.
inline QVariant sortValue(const QStringList& sortFields) { return sortFields; }

} // namespace reportlib::contract
