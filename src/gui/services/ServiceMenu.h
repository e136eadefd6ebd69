#pragma once
class MainWindow;
class CustomersWindow;

// Wires the "Cloud" and "Vigilanza" menu entries to their windows. "Connessione" and
// "Collegamento" stay enabled only while a plant window is open (it enables them) and refuse
// while a panel link is active.
void registerServiceWindows(MainWindow *main, CustomersWindow *customers);
