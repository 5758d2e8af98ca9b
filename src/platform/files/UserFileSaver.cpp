/*
 * Runs writes on the shared save pool and counts those not yet answered, so savingChanged fires
 * when the first one starts and when the last answers.
 */
#include "platform/files/UserFileSaver.h"

#include "platform/BackgroundWork.h"
#include "platform/files/UserFileWriter.h"

namespace kestrova {

UserFileSaver::UserFileSaver(QObject *parent)
    : QObject(parent)
{
}

void UserFileSaver::save(const QString &path, const QByteArray &bytes, Done done)
{
    run([path, bytes] { return UserFileWriter::write(path, bytes); }, std::move(done));
}

void UserFileSaver::run(Write write, Done done)
{
    // Example: two saves take the count 0→1 (emit true) then 1→2 (silent), and only the second
    // answer brings it back to 0.
    if (m_pending++ == 0)
        emit savingChanged(true);
    runInBackground<Result<>>(userFileSavePool(), this, std::move(write),
                              [this, done = std::move(done)](const Result<> &result) {
                                  if (--m_pending == 0)
                                      emit savingChanged(false);
                                  done(result);
                              });
}

} // namespace kestrova
