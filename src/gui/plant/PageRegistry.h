#pragma once
// The pages of the plant window, in the order of its left bar, created by name. A page whose
// class is not built yet has no factory: its button stays disabled.

#include <QList>
#include <QString>

class QWidget;
class PlantPage;
struct PlantContext;

struct PageClass {
    QString button;        // page button name, "btnCentraleVarie"
    const char *caption;   // Italian caption, translated in the "PlantWindow" context
    int image = 0;         // picture index of the button
    QString page;          // page name, "FmeCentraleVarie"; the class is "T" + page
    int panelId = 0;       // 0: no panel id
    bool selectAll = false;
    bool designEnabled = true;
    PlantPage *(*create)(const PlantContext &plant, QWidget *parent) = nullptr;
};

const QList<PageClass> &pageClasses();
// The entry of a page name or class name; nullptr when unknown.
const PageClass *findPageClass(const QString &name);
// A new page of the class "T" + name (or of the class name itself); nullptr when it is not
// available.
PlantPage *createPage(const QString &name, const PlantContext &plant, QWidget *parent);
