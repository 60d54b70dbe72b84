#pragma once
#include <QString>

// The two editions are built from the same code; the program sets its compiled-in product name
// once at start-up, and everything that differs between the editions asks here.
namespace edition {

inline constexpr const char* MainProduct = "Orvelle";
inline constexpr const char* PrivateLabelProduct = "Palveros' Lumisca";

void setProductName(const QString& name);
QString productName();
bool isPrivateLabel();
// The firm that makes the edition, as the setup, the tips, the help and the About box name it:
// "Quillmere", or "Palveros" in the private-label edition.
QString makerName();

// "Orvelle4DB.mdb" or "Lumisca4DB.mdb"; empty for an unknown product name.
QString databaseFileName();
// "Orvelle4" or "Lumisca4": the help file's base name.
QString helpFileBase();

// The folder holding the program and its database. Defaults to the executable's folder;
// tests point it at a temporary folder.
void setProgramFolder(const QString& folder);
QString programFolder();
QString databasePath();

} // namespace edition
