#pragma once
#include <QString>
#include <vector>

namespace stationerygen {

// A stationery kind this file adds to the shipped ones.
struct ShippedKind {
    int id;
    QString description;
    int eventTypeId; // 0 every party, 1 the wedding's primary party, 2 the other parties
};

// One row of StationeryTemplates. Lengths in twips; a card printed several to a sheet names the
// sheet and is itself one card of it, without margins.
struct ShippedTemplate {
    int kind;
    QString style;
    bool isDefault;
    QString document;
    int height = 15840;
    int width = 12240;
    int topMargin = 1440;
    int bottomMargin = 1440;
    int leftMargin = 1440;
    int rightMargin = 1440;
    int labelId = 0; // 0: one piece per page
};

// A template whose document an earlier build shipped otherwise: a wedding file that still holds
// that document, unchanged, is given the one shipped now.
struct FormerDocument {
    int templateId;
    const char* sha1; // of the former document's text (UTF-8)
};

std::vector<ShippedKind> shippedKinds();
std::vector<FormerDocument> formerDocuments();
std::vector<ShippedTemplate> shippedTemplates();

} // namespace stationerygen
