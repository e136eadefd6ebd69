#pragma once
#include <QStringList>

// trevolan-cli cloud-upload: sends the cloud service the names held in an image file, as the
// cloud window does. Returns the exit code: 0 only when the service answered "TXTOK".
int cloudUpload(const QStringList &arguments);
