#include "reportlib/layouts/rptWeddingParty.h"

#include "reportlib/LayoutKit.h"
#include "reportlib/layouts/srptWeddingParty.h"

namespace reportlib {

using kit::twips;

rptWeddingParty::rptWeddingParty(QObject* parent) : CatalogueReport(QStringLiteral("rptWeddingParty"), Frame{.logoName = QStringLiteral("imgLogo")}, parent)
{
    // No data control: the detail prints once and holds the two sides.
    setNoDataControl();
    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(450));
    SubReport& brides = detail.addSubReport(QStringLiteral("srptBridesCourt"), twips(180, 90, 4950, 270));
    SubReport& grooms = detail.addSubReport(QStringLiteral("srptGroomsCourt"), twips(5580, 90, 4950, 270));
    detail.onFormat([this, &brides, &grooms] {
        int selection = 0;
        for (SubReport* container : {&brides, &grooms}) {
            auto side = std::make_unique<srptWeddingParty>();
            side->setConnectionString(connectionString());
            side->setSelection(selection++);
            container->setReport(std::move(side));
        }
    });
}

void rptWeddingParty::startReport()
{
    // The criteria were checked by the frame; the sides read every role.
}

} // namespace reportlib

#include "moc_rptWeddingParty.cpp"
