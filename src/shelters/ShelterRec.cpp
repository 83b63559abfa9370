/*
 * Describes the fields of a shelter record in one table and holds the text helpers that keep their
 * fixed widths. StoreField looks up the width through FieldWidth, which searches the table, and
 * lets FitField cut or pad the text. The trimming helpers undo the padding for comparison and
 * display, while DisplayText deals with the NULs of unfilled fields.
 */
#include "shelters/ShelterRec.h"

const std::array<ShelterFieldDef, kShelterFieldCount>& ShelterFields()
{
    using R = ShelterRec;
    // Built on the first call and shared afterwards, so the returned reference stays valid. Row
    // order is file order. A missing row would still compile and leave a null Member at the end,
    // so kShelterFieldCount must change together with the rows.
    static const std::array<ShelterFieldDef, kShelterFieldCount> fields{{
        {&R::CountyCode, "State/County FIPS: ", "COUNTY FIPS:", 5},
        {&R::CountyName, "County: ", "COUNTY:", 20},
        {&R::FacilityName, "Facility Name: ", "FACILITY NAME:", 30},
        {&R::StreetAddress, "Street Address: ", "STREET ADDRESS:", 30},
        {&R::CityZip, "City/ZIP: ", "ZIP:", 30},
        {&R::FacilityPhone, "Facility Phone: ", "FACILITY PHONE:", 20},
        {&R::Capacity, "Capacity: ", "CAPACITY:", 6},
        {&R::Elevation, "Elevation: ", "ELEVATION:", 5},
        {&R::SquareFeet, "Square Feet: ", "SQUARE FEET:", 6},
        {&R::Floors, "Floors: ", "FLOORS:", 3},
        {&R::ArcApproved, "ARCApproved: ", "ARCAPPROVED:", 5},
        {&R::Hazards, "Hazards: ", "HAZARDS:", 50},
        {&R::FacilitiesAvailable, "Facilities: ", "FACILITIES:", 50},
        {&R::SpecialNeeds, "Special Needs: ", "SPECIAL NEEDS:", 50},
        {&R::OpenStatus, "Open: ", "OPEN:", 5},
        {&R::Population, "Population: ", "POPULATION:", 6},
        {&R::ContactName, "Contact Name: ", "CONTACT NAME:", 30},
        {&R::BusinessPhone, "Business Phone: ", "BUSINESS PHONE:", 20},
        {&R::HomePhone, "Home Phone: ", "HOME PHONE:", 20},
        {&R::NewRegisters, "New Registers: ", "NEW REGISTERS:", 6},
        {&R::RegistersPrevTotal, "Registers Prev Tot: ", "REGISTERS PREV TOT:", 6},
        {&R::RegistersTotal, "Registers Total: ", "REGISTERS TOTAL:", 6},
        {&R::MealsThisPeriod, "Meals This Period: ", "MEALS THIS PERIOD:", 6},
        {&R::MealsPrevTotal, "Meals Prev Tot: ", "MEALS PREV TOT:", 6},
        {&R::MealsTotal, "Meals Total: ", "MEALS TOTAL:", 6},
        {&R::ArcStaff, "ARC Staff: ", "ARC STAFF:", 3},
        {&R::SocSvcsStaff, "Soc Svcs Staff: ", "SOC SVCS STAFF:", 3},
        {&R::VolunteerStaff, "Volunteer Staff: ", "VOLUNTEER STAFF:", 3},
        {&R::SchoolStaff, "School Staff: ", "SCHOOL STAFF:", 3},
        {&R::SecurityStaff, "Security Staff: ", "SECURITY STAFF:", 3},
        {&R::TotalStaff, "Total Staff: ", "TOTAL STAFF:", 3},
    }};
    return fields;
}

QString FitField(const QString& text, int width)
{
    if (text.size() >= width)
        return text.left(width);
    // "12" at width 6 becomes "12" and four blanks.
    return text + QString(width - text.size(), QLatin1Char(' '));
}

// Members are matched by pointer, not by name or key.
int FieldWidth(QString ShelterRec::*member)
{
    for (const ShelterFieldDef& f : ShelterFields())
        if (f.Member == member)
            return f.Width;
    // A text member added to ShelterRec without a table row gets width 0, and StoreField would
    // then cut its text to nothing.
    return 0;
}

void StoreField(ShelterRec& rec, QString ShelterRec::*member, const QString& text)
{
    rec.*member = FitField(text, FieldWidth(member));
}

QString TrimLeadingBlanks(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

QString TrimBlanks(const QString& text)
{
    // Text made of blanks is already empty after this, and the loop below does not run.
    QString s = TrimLeadingBlanks(text);
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    s.truncate(n);
    return s;
}

QString DisplayText(const QString& field)
{
    QString s = field;
    // NULs go wherever they stand; padding blanks stay.
    s.remove(QChar(0));
    return s;
}

bool IsShelterOpen(const ShelterRec& rec)
{
    // "yes" with its two padding blanks matches. An unfilled field keeps its NULs through the
    // trim, so it counts as closed.
    return TrimBlanks(rec.OpenStatus).toUpper() == QLatin1String("YES");
}
