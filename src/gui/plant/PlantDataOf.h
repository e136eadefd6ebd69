#pragma once
// The plant's data a page or dialog shows and edits: its plant window's, so every page, the
// jobs and the change marks of one window work on the same bytes. A page or dialog used
// outside a window (a test, a picture program) keeps its own, read from the plant's files.

#include "core/data/PlantContext.h"

class PlantData;
class QWidget;

PlantData &plantDataOf(QWidget *widget, const PlantContext &plant);
