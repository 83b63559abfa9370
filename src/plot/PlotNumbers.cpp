/*
 * Turns whole numbers into map text, leaving zero blank.
 */
#include "plot/PlotNumbers.h"

QString DigitMask(int value)
{
    return value == 0 ? QString() : QString::number(value);
}
