#pragma once
#include <QIcon>
#include <QString>
#include <QStringList>

// The pictures of the page bar's and the tool bar's buttons, drawn for this program at any size:
// one picture per meaning, the same at every size the bars ask for.
namespace shell {

// The picture of the tool or page button `name` ("btnPrint", "btnEvents" ...); a null icon for a
// name that has none.
QIcon toolIcon(const QString& name);

// Every name toolIcon() draws.
QStringList drawnToolIcons();

} // namespace shell
