#pragma once
#include <compare>

// A length on paper. Held in twips (1440 to the inch), the unit the stored layouts and page
// settings use; every conversion to another unit goes through the named ways in and out below,
// so no other file writes a conversion factor.
class Length {
public:
    // Points (of type and of the surfaces measured in them) to the inch.
    static constexpr double PointsPerInch = 72.0;
    // A screen at 100 %, the window designs measured in twips (15 to the dot) and a picture that
    // names no resolution of its own: 96 dots to the inch.
    static constexpr double ScreenDotsPerInch = 96.0;

    constexpr Length() = default;

    static constexpr Length twips(double value) { return Length(value); }
    static constexpr Length inches(double value) { return Length(value * TwipsPerInch); }
    static constexpr Length points(double value) { return Length(value * TwipsPerPoint); }
    static constexpr Length centimetres(double value) { return Length(value * TwipsPerCentimetre); }
    static constexpr Length millimetres(double value) { return Length(value * TwipsPerCentimetre / 10.0); }

    constexpr double toTwips() const { return m_twips; }
    constexpr double toInches() const { return m_twips / TwipsPerInch; }
    constexpr double toPoints() const { return m_twips / TwipsPerPoint; }
    constexpr double toCentimetres() const { return m_twips / TwipsPerCentimetre; }
    constexpr double toMillimetres() const { return m_twips * 10.0 / TwipsPerCentimetre; }
    // Whole twips, halves to the even neighbour, as stored lengths are rounded.
    long long wholeTwips() const;
    // The length made whole twips the same way.
    Length inWholeTwips() const { return Length(static_cast<double>(wholeTwips())); }
    // This length, given in inches, measured again in millimetres: their twips (567 to the
    // centimetre) are a little shorter than 1440 / 25.4 of an inch, so 8.5 in. (12240 twips) is
    // 215.9 mm., 12241.53 twips.
    constexpr Length remeasuredInMillimetres() const
    {
        return Length(m_twips / TwipsPerInch * MetresPerInch * CentimetresPerMetre * TwipsPerCentimetre);
    }
    // The length in pixels of a device with `dotsPerInch`.
    constexpr double toPixels(double dotsPerInch) const { return m_twips * dotsPerInch / TwipsPerInch; }
    static constexpr Length pixels(double value, double dotsPerInch) { return Length(value * TwipsPerInch / dotsPerInch); }
    // Pixels of a device with `dotsPerInch` to one point: the scale that draws in points on it.
    static constexpr double pixelsPerPoint(double dotsPerInch) { return dotsPerInch / PointsPerInch; }
    // A resolution given per inch, per metre (as images hold it).
    static constexpr double perMetre(double perInch) { return perInch / MetresPerInch; }

    constexpr Length operator+(Length other) const { return Length(m_twips + other.m_twips); }
    constexpr Length operator-(Length other) const { return Length(m_twips - other.m_twips); }
    constexpr Length operator-() const { return Length(-m_twips); }
    constexpr Length operator*(double factor) const { return Length(m_twips * factor); }
    constexpr Length operator/(double divisor) const { return Length(m_twips / divisor); }
    constexpr double operator/(Length other) const { return m_twips / other.m_twips; }
    Length& operator+=(Length other) { m_twips += other.m_twips; return *this; }
    Length& operator-=(Length other) { m_twips -= other.m_twips; return *this; }
    constexpr auto operator<=>(const Length&) const = default;

    constexpr bool isZero() const { return m_twips == 0.0; }

private:
    static constexpr double TwipsPerInch = 1440.0;
    static constexpr double TwipsPerCentimetre = 567.0;
    static constexpr double TwipsPerPoint = TwipsPerInch / PointsPerInch;
    static constexpr double MetresPerInch = 0.0254;
    static constexpr double CentimetresPerMetre = 100.0;

    constexpr explicit Length(double twips) : m_twips(twips) {}
    double m_twips = 0.0;
};

constexpr Length operator*(double factor, Length length) { return length * factor; }
