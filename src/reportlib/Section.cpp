/*
 * Holds a section's controls and works out its group key. Each add method builds a control of its
 * own type, keeps ownership of it in m_controls in the order added and returns a reference for the
 * caller to configure. control() finds a control by name, ignoring case. groupKey prefers an
 * expression over a field.
 */
#include "reportlib/Section.h"

#include "reportlib/ReportBase.h"

namespace reportlib {

Section::Section(SectionKind kind, QString name, Length height) : m_kind(kind), m_name(std::move(name)), m_height(height) {}

template <class T, class... Args> T& Section::add(Args&&... args)
{
    auto control = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *control;
    // The returned reference stays valid as more controls are added, because the vector moves the
    // unique_ptrs and never the controls themselves.
    m_controls.push_back(std::move(control));
    return ref;
}

Label& Section::addLabel(const QString& name, const LengthRect& rect, const QString& caption) { return add<Label>(name, rect, caption); }
Field& Section::addField(const QString& name, const LengthRect& rect, const QString& dataField) { return add<Field>(name, rect, dataField); }
CheckBox& Section::addCheckBox(const QString& name, const LengthRect& rect, const QString& dataField, const QString& caption)
{
    return add<CheckBox>(name, rect, dataField, caption);
}
Line& Section::addLine(const QString& name, Length x1, Length y1, Length x2, Length y2) { return add<Line>(name, x1, y1, x2, y2); }
Image& Section::addImage(const QString& name, const LengthRect& rect, const QImage& image) { return add<Image>(name, rect, image); }
SubReport& Section::addSubReport(const QString& name, const LengthRect& rect) { return add<SubReport>(name, rect); }
RichText& Section::addRichText(const QString& name, const LengthRect& rect) { return add<RichText>(name, rect); }

Control* Section::control(const QString& name) const
{
    // When two controls share a name, the one added first wins.
    for (const auto& control : m_controls)
        if (control->name().compare(name, Qt::CaseInsensitive) == 0)
            return control.get();
    return nullptr;
}

QVariant Section::groupKey(const ReportBase& report) const
{
    if (m_groupKey)
        return m_groupKey(report);
    if (!m_groupField.isEmpty())
        return report.value(m_groupField);
    return {};
}

} // namespace reportlib
