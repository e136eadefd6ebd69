#pragma once
// The customers window's lists, read from where customers and plants live now: the shared
// server while the program works on one, else the local user database.

#include <QList>

class CustomerSearch;
class RecordListModel;

// Every customer id in list order; throws TDbError.
QList<int> customerIds();
// list shows the customers of ids, in that order, read as they are shown; throws TDbError.
void listCustomers(RecordListModel &list, const QList<int> &ids);
// list shows the plants of a customer; throws TDbError.
void listPlants(RecordListModel &list, int customerId);
// search reads every customer's searchable text; throws TDbError.
void loadCustomerSearch(CustomerSearch &search);
// Whether customers and plants live on the shared server (a plant's image then comes from it).
bool customersOnServer();
