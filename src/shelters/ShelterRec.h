#pragma once
// One public shelter of a county shelter file, held as 31 fixed-width text
// fields. A field always holds exactly its width in characters: stored text
// is left-aligned and blank-padded, or cut when longer. Numbers stay text as
// typed. A field never stored into is all NUL characters (code 0): NUL is
// not a blank, reads as the number 0, shows as empty text and is written to
// the file as it is. Each field starts as NULs of its width.

#include <array>

#include <QString>

struct ShelterRec {
    QString CountyCode = QString(5, QChar(0));   // county code (state part first); element 1 of the array only
    QString CountyName = QString(20, QChar(0));  // county or parish name; element 1 only
    QString FacilityName = QString(30, QChar(0));
    QString StreetAddress = QString(30, QChar(0));
    QString CityZip = QString(30, QChar(0));  // city or town and ZIP code
    QString FacilityPhone = QString(20, QChar(0));
    QString Capacity = QString(6, QChar(0));  // persons
    QString Elevation = QString(5, QChar(0));
    QString SquareFeet = QString(6, QChar(0));
    QString Floors = QString(3, QChar(0));
    QString ArcApproved = QString(5, QChar(0));  // free text
    QString Hazards = QString(50, QChar(0));
    QString FacilitiesAvailable = QString(50, QChar(0));
    QString SpecialNeeds = QString(50, QChar(0));
    QString OpenStatus = QString(5, QChar(0));  // "Yes" open, "No" closed
    QString Population = QString(6, QChar(0));  // persons now
    QString ContactName = QString(30, QChar(0));
    QString BusinessPhone = QString(20, QChar(0));
    QString HomePhone = QString(20, QChar(0));
    QString NewRegisters = QString(6, QChar(0));        // registrations of the current period
    QString RegistersPrevTotal = QString(6, QChar(0));  // registrations before this period
    QString RegistersTotal = QString(6, QChar(0));      // registrations to date
    QString MealsThisPeriod = QString(6, QChar(0));
    QString MealsPrevTotal = QString(6, QChar(0));
    QString MealsTotal = QString(6, QChar(0));
    QString ArcStaff = QString(3, QChar(0));
    QString SocSvcsStaff = QString(3, QChar(0));
    QString VolunteerStaff = QString(3, QChar(0));
    QString SchoolStaff = QString(3, QChar(0));
    QString SecurityStaff = QString(3, QChar(0));
    QString TotalStaff = QString(3, QChar(0));  // the editor keeps it as the sum of the five staff fields
    bool operator==(const ShelterRec&) const = default;
};

// The fields in file order: the key written before the value, its short form
// (upper case, with its colon; a line's whole key may be either) and the width.
struct ShelterFieldDef {
    QString ShelterRec::*Member;
    const char* WrittenKey;  // "Facility Name: "
    const char* ReadKey;     // "FACILITY NAME:"
    int Width;
};
inline constexpr int kShelterFieldCount = 31;
const std::array<ShelterFieldDef, kShelterFieldCount>& ShelterFields();

// text cut or blank-padded to width.
QString FitField(const QString& text, int width);
// Stores text into the field, fitted to its width.
void StoreField(ShelterRec& rec, QString ShelterRec::*member, const QString& text);
int FieldWidth(QString ShelterRec::*member);

// Leading and trailing blanks (only ' ') removed; NUL characters stay.
QString TrimBlanks(const QString& text);
QString TrimLeadingBlanks(const QString& text);
// The text as a box or a caption shows it: NUL characters dropped.
QString DisplayText(const QString& field);

// Open when OpenStatus, upper-cased and without leading and trailing blanks,
// is "YES"; anything else is closed.
bool IsShelterOpen(const ShelterRec& rec);
