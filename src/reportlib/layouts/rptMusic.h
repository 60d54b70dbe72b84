#pragma once
#include "reportlib/layouts/CatalogueReport.h"

namespace reportlib {

// "Music Selections": the music programme of each party that has one, under a heading with who
// gives the party, where, when and its notes: one line per entry with its order number, time,
// event, song and performer. Each party's entries come together, by time and order number.
class rptMusic : public CatalogueReport {
    Q_OBJECT

public:
    explicit rptMusic(QObject* parent = nullptr);

protected:
    void startReport() override;
};

} // namespace reportlib
