/*
 * Keeps the caller's log for every value set and takes the object name rptLabels.
 */
#include "RecordingReport.h"

RecordingReport::RecordingReport(std::vector<std::pair<QString, QVariant>>* record, QObject* parent)
    : FakeReport({{{QStringLiteral("labels")}}}, parent), m_record(record)
{
    setObjectName(QStringLiteral("rptLabels"));
}

#include "moc_RecordingReport.cpp"
