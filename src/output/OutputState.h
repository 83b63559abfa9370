#pragma once
// What printing and export own: the printing requests the print dialogs set
// for the report printer, the printer names, the display picture to print
// and the pending GIS export. The image folder, the image format index and
// the folder of the last GIS export are settings (CoreState::Settings.DefaultDirs).

#include <cstdint>

#include <QString>

struct OutputState {
    // 1 the selected rows of the list, 2 all rows, 3 the map; other values print nothing.
    int16_t PrintScope = 2;
    // -1 print on the printer, 0 save to a file.
    int16_t PrintToPrinter = -1;
    // -1 print in colour, 0 monochrome or greyscale.
    int16_t PrintInColor = 0;
    // Full path of the text file a list is saved to.
    QString PrintFilePath;

    // Device names: the system's default printer at start-up (read, never
    // changed), the printer used for map and list printing, and the printer
    // the next printer switch is to make the program's current one.
    QString StartupPrinterName;
    QString MapPrinterName;
    QString DefaultPrinterName;

    // Which graph the display-picture dialog prints: 1 tide graph, 2 risk
    // profile graphic, 3 river-gage graph, 4 NOAA tide-gage graph.
    int16_t GraphToPrint = 0;

    // The pending GIS export: the field (0 none, 1..9) and the main file
    // (ending in ".shp", ".mif" or ".gen"; empty when none is pending).
    int16_t GISExportKind = 0;
    QString GISExportPath;
};
