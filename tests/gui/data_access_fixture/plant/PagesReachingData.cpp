// Not built: the GUI data-access check must name each of these lines.
void fill() { QSqlQuery q = db::exec(db::memmap(), QStringLiteral("select 1")); }
void take() { db::exec(db::users(), QStringLiteral("delete from plants")); }
void open() { loadImage(path, image); }
