#pragma once
// One message per cause: while a batch is open, a notice whose text was already shown in it is
// not shown again. Open one around work that may meet the same fault many times (every cell
// of a page, every step of the start); batches nest, the outermost one decides.

#include <QSet>
#include <QString>

class Notifier;

class NoticeBatch {
public:
    NoticeBatch();
    ~NoticeBatch();
    NoticeBatch(const NoticeBatch &) = delete;
    NoticeBatch &operator=(const NoticeBatch &) = delete;

    // True while some batch is open.
    static bool isOpen();
    // The notifier that filters repeats for the open batch, forwarding to target.
    static Notifier &filter(Notifier &target);
};
