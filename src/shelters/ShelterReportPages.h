#pragma once
// The printed shelter reports: the individual shelter status report (one
// landscape form per shelter) and the county/parish report (a ruled table,
// eleven shelters a page, with the totals on the last page). Both lay out
// their page on a grid 10.3 units across and 8 units down spread over the
// printable area, so they come out the same on a printer, a PDF file or an
// image. Line widths are the printer's device pixels at 600 dots per inch.

#include <span>

#include <QDate>
#include <QRectF>
#include <QString>

#include "shelters/SheltersState.h"

class QPainter;
class QPagedPaintDevice;

// What the report dialog gathers.
struct ShelterReportHeader {
    QString WatchName, CompletedBy, Phone, ReportNum, Cell, Fax, Radio;
    int Period = 0;  // 0 "6 AM", 1 "Noon", 2 "6 PM", 3 "Midnight"
    QDate Date;      // the date printed
};

struct ShelterReportJob {
    int Format = 0;       // 0 individual report, 1 county/parish report; other values print nothing
    int AllShelters = 0;  // format 0: 0 the shelter PrintIndex, other values every shelter, one a page
    int PrintIndex = 1;   // 1..ShelterCount
    ShelterReportHeader Header;
};

// The reporting period the dialog offers at an hour of the local clock
// (0..23): 0..3 Midnight (3), 4..9 6 AM (0), 10..15 Noon (1), 16..21 6 PM
// (2), any other hour Midnight.
int ReportPeriodOfHour(int hour);

// The date as the reports print it: "Aug 29 2005".
QString ReportDateText(const QDate& date);

// Pages of the county/parish report for a number of shelters, 11 a page.
int CountyReportPageCount(int shelterCount);

struct CountyReportTotals {
    int Open = 0, Closed = 0;
    double Capacity = 0;
    int32_t Population = 0, Registrations = 0, Meals = 0;
};
// Totals over shelters (records as stored, element 0 of the span is record 1).
CountyReportTotals CountyTotals(std::span<const ShelterRec> shelters);

// One page of the individual report. area: the printable area in device
// coordinates; dpi: the device's resolution (line widths scale with it).
// countyName: the name kept in record 1. sample: the shelters are a sample
// set, and the page's title leads with "SAMPLE DATA - ".
void PaintIndividualReportPage(QPainter& p, const QRectF& area, double dpi, const ShelterReportHeader& header,
                               const ShelterRec& shelter, const QString& countyName, bool sample);

// Page `page` (1-based) of the county/parish report of the shelters (element
// 0 of the span is record 1; the county code and name come from it); sample
// as above.
void PaintCountyReportPage(QPainter& p, const QRectF& area, double dpi, const ShelterReportHeader& header,
                           std::span<const ShelterRec> shelters, int page, bool sample);

// Prints the job onto device in landscape, page after page, and gives the
// device its former page layout back. The pages of a sample set
// (state.Sample) say SAMPLE DATA in their titles. Nothing is started when the file holds
// no shelter or the format is unknown. The number of pages printed; 0 when
// none (also when the device could not be opened).
int PrintShelterReports(QPagedPaintDevice& device, const SheltersState& state, const ShelterReportJob& job);
