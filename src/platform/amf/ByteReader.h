#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtEndian>
#include <cstring>

namespace amf {

// Thrown inside the codec only; AmfCodec turns it into an error text.
struct DecodeFailure
{
    QString message;
};

// A bounds-checked cursor over the input. Every read checks the bytes left first.
class ByteReader
{
public:
    explicit ByteReader(QByteArrayView data) : m_data(data) {}

    qsizetype position() const { return m_pos; }
    qsizetype remaining() const { return m_data.size() - m_pos; }
    bool atEnd() const { return m_pos >= m_data.size(); }

    // "<what> at offset <n>", with the format's prefix already in what.
    [[noreturn]] static void fail(const QString &what, qsizetype offset)
    {
        throw DecodeFailure{what + QStringLiteral(" at offset ") + QString::number(offset)};
    }

    void need(qsizetype n, const char *prefix) const
    {
        if (Q_UNLIKELY(n < 0 || n > remaining()))
            ends(n, prefix);
    }
    [[noreturn]] Q_DECL_COLD_FUNCTION Q_NEVER_INLINE void ends(qsizetype n,
                                                               const char *prefix) const
    {
        fail(QString::fromLatin1(prefix) +
                 QStringLiteral(": input ends (%1 bytes needed, %2 left)").arg(n).arg(remaining()),
             m_pos);
    }

    // The byte `ahead` bytes on without moving, or -1 past the end.
    int peek(qsizetype ahead = 0) const
    {
        return ahead < remaining() ? int(quint8(m_data[m_pos + ahead])) : -1;
    }
    // The bytes from the cursor on, for reading ones that remaining() has counted.
    const char *here() const { return m_data.data() + m_pos; }
    // Moves past bytes that peek() has seen.
    void skip(qsizetype n) { m_pos += n; }

    quint8 u8(const char *prefix)
    {
        need(1, prefix);
        return quint8(m_data[m_pos++]);
    }
    quint16 u16(const char *prefix)
    {
        need(2, prefix);
        const quint16 v = qFromBigEndian<quint16>(m_data.data() + m_pos);
        m_pos += 2;
        return v;
    }
    quint32 u32(const char *prefix)
    {
        need(4, prefix);
        const quint32 v = qFromBigEndian<quint32>(m_data.data() + m_pos);
        m_pos += 4;
        return v;
    }
    double f64(const char *prefix)
    {
        need(8, prefix);
        const quint64 bits = qFromBigEndian<quint64>(m_data.data() + m_pos);
        m_pos += 8;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    QByteArrayView take(qsizetype n, const char *prefix)
    {
        need(n, prefix);
        const QByteArrayView v = m_data.sliced(m_pos, n);
        m_pos += n;
        return v;
    }

private:
    QByteArrayView m_data;
    qsizetype m_pos = 0;
};

} // namespace amf
