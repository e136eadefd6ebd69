#pragma once
// The home window: customers with their details, the plants of the current customer and the
// details of the current plant. Selecting a plant makes it the program's current plant.

#include "core/data/CustomerSearch.h"
#include "core/data/RowBuffer.h"
#include "core/app/ModelTypes.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QMdiSubWindow;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolButton;
class RecordListModel;
class MainWindow;

class CustomersWindow : public QWidget {
    Q_OBJECT
public:
    // Opens as the maximised child of main and binds the conversion entry of its menu.
    explicit CustomersWindow(MainWindow *main);
    ~CustomersWindow() override;

    RecordListModel *customersModel() const { return m_customers; }
    RecordListModel *plantsModel() const { return m_plants; }
    int currentCustomerId() const { return m_cust.id(); }
    int currentPlantId() const { return m_plant.id(); }
    // Makes the row with that id current (false when the list has no such row).
    bool selectCustomer(int id);
    bool selectPlant(int id);

    // Shows the customers matching every word of text (see CustomerSearch); typing in the
    // search box calls it after a short pause, Enter at once.
    void applyCustomerFilter(const QString &text);
    // Reloads the customer list from the database, keeping customer id current.
    void refreshCustomers(int id) { reloadCustomers(id); }
    void btnCustAddClick();
    void btnCustDelClick();
    void btnPlantAddClick();
    void btnPlantDelClick();
    void modificaClientiClick();
    void modificaImpiantoClick();
    // Prepares the current plant for its window: pending edits saved, map file name set, the
    // model's default image copied when the plant has none. Then plantOpened is emitted.
    void btnProgrammaClick();
    // Exports the customers and their plants to a CSV file the user picks.
    void btnExportCsvClick();
    // The file picker of the export; a test replaces it (suggested path in, chosen path or
    // empty out).
    std::function<QString(const QString &)> chooseCsvPath;
    void conversioneinCorvia21201Click();

    // Saves the pending edits of the current customer and plant.
    void postPending();

Q_SIGNALS:
    // The plant (the current one) is ready for its plant window.
    void plantOpened(int plantId);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The model of the plant selected in the list (what the plant fields show).
    TCentrals m_selectedModel;
    void setLayoutPanels();
    void createCheckboxes();
    QWidget *buildCustomerDetail();
    QWidget *buildPlantDetail();
    void retranslateUi();

    // Reloads a list and makes the row with selectId current, else the row at fallbackRow
    // (clamped), else none.
    // reloadCustomers is for changed data; showCustomers lists again with the current filter.
    void reloadCustomers(int selectId, int fallbackRow = 0);
    void showCustomers(int selectId, int fallbackRow = 0);
    // The ids the list shows for the current filter, in list order; throws TDbError.
    QList<int> listedCustomerIds();
    void reloadPlants(int selectId, int fallbackRow = 0);
    void customerRowChanged(int row);
    void plantRowChanged(int row);
    void fillCustomerFields();
    void fillPlantFields();
    void updateNavigators();
    bool postCustomer();
    bool postPlant();

    // The plant row change, in order: model and current state, the boxes, their ticks, the
    // description rows, then the main window's conversion entry.
    void dsPlantsDataChange();
    void formatCentralName();
    void setEnabledCheckboxes();
    void db2chk();
    void formatTxtP();
    void chk2db();
    void resizeZor();

    QPointer<MainWindow> m_main;
    QMdiSubWindow *m_sub = nullptr;
    RecordListModel *m_customers = nullptr;
    RecordListModel *m_plants = nullptr;
    RowBuffer m_cust{QStringLiteral("customers")};
    RowBuffer m_plant{QStringLiteral("plants")};
    QString m_filter;
    CustomerSearch m_search;
    QTimer *m_searchTimer = nullptr;
    bool m_filling = false;
    bool m_db2chkRunning = false;
    int m_resizeLogs = 0;

    QFrame *pnlTop = nullptr;
    QPushButton *btnExit = nullptr;
    QPushButton *btnTest = nullptr;
    QSplitter *spl1 = nullptr;
    QSplitter *spl3 = nullptr;
    QFrame *pnlCustomer = nullptr;
    QLabel *lblClienti = nullptr;
    QLineEdit *txtSearchCust = nullptr;
    QToolButton *btnCustFilterClear = nullptr;
    QListView *dbctrlCustomers = nullptr;
    QPushButton *btnCustAdd = nullptr;
    QMenu *pmClienti = nullptr;
    QMenu *pmImpianti = nullptr;
    QAction *ModificaClienti = nullptr;
    QAction *ModificaImpianto = nullptr;
    QLabel *lblTitle = nullptr;
    QFrame *pnlDetail = nullptr;
    QLabel *lblCustomer = nullptr;
    QLabel *lblAddress = nullptr;
    QLabel *lblPhone = nullptr;
    QLabel *lblNoteCust = nullptr;
    QLineEdit *txtCus_name = nullptr;
    QLineEdit *txtaddr = nullptr;
    QLineEdit *txttel = nullptr;
    QPlainTextEdit *dbmemnoteCust = nullptr;
    QToolButton *dbnvgr1Post = nullptr;
    QToolButton *dbnvgr1Cancel = nullptr;
    QPushButton *btnCustDel = nullptr;
    QFrame *pnlPlants = nullptr;
    QLabel *pnlPlantsTitle = nullptr;
    QListView *dbctrlPlants = nullptr;
    QPushButton *btnPlantAdd = nullptr;
    QPlainTextEdit *dbmemnotePlants = nullptr;
    QLabel *lblNotePlant = nullptr;
    QToolButton *dbnvgr2Post = nullptr;
    QToolButton *dbnvgr2Cancel = nullptr;
    QPushButton *btnPlantDel = nullptr;
    QLabel *imgCentralType = nullptr;
    QLabel *lblCentralName = nullptr;
    QLabel *lblCod = nullptr;
    QLabel *dbtxtplan_name = nullptr;
    QPushButton *btnProgramma = nullptr;
    QGroupBox *grpEspansioni = nullptr;
    QList<QCheckBox *> m_boxes;
    QLabel *lbltest = nullptr;
    QLabel *lblDescProg = nullptr;
    QTabWidget *pgcEspansioni = nullptr;
    QList<QLabel *> m_progLabels;
    QList<QLineEdit *> m_progEdits;
    QPushButton *btnExportCsv = nullptr;
    QPushButton *btnAddBackup = nullptr;
    QLabel *lbl10 = nullptr;
};
