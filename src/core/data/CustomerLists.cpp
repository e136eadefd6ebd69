/*
 * Sends the customers window's reads to db::users() through CustomerSearch and RecordListModel,
 * and reads model names from db::memmap() for the search.
 */
#include "core/data/CustomerLists.h"
#include "core/data/CustomerSearch.h"
#include "core/data/PlantRows.h"
#include "core/data/RecordListModel.h"
#include "core/data/Sql.h"

QList<int> customerIds() { return CustomerSearch::listIds(db::users()); }

void listCustomers(RecordListModel &list, const QList<int> &ids) { list.loadIds(db::users(), QStringLiteral("customers"), ids); }

void listPlants(RecordListModel &list, int customerId) { list.load(db::users(), plantsQuery(customerId)); }

void loadCustomerSearch(CustomerSearch &search) { search.load(db::users(), db::memmap()); }

bool customersOnServer() { return db::usersOnServer(); }
