#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace amf {
class ClassRegistry;
}

// Reply shapes for the codec's tests, its benchmarks and the fuzz corpus: hostile ones,
// written byte by byte (the codec's writer never makes them), with many references to one
// big value that a decoder must share rather than copy; and a typical reply for comparison.
namespace amfshapes {

// AMF 3 bytes with the string table of one value: a string written twice is a reference.
class Amf3Bytes
{
public:
    QByteArray bytes;

    void u8(quint8 b) { bytes.append(char(b)); }
    void u29(quint32 v);
    void string(const QString &s); // without a marker
    void stringValue(const QString &s)
    {
        u8(0x06);
        string(s);
    }
    // Counts one entry of the object table and gives its index.
    int nextObject() { return m_objects++; }
    int nextTraits() { return m_traits++; }

private:
    QHash<QString, int> m_strings;
    int m_objects = 0;
    int m_traits = 0;
};

// A reply envelope whose one result body is the AMF 3 value (behind the switch marker).
QByteArray envelope(const QByteArray &amf3Value);

// The findAll shape: an acknowledge whose body is a page of `records` records of `alias`,
// every one with its `listMember` referring to the one collection of `names` picture names
// that the first record carries. An envelope when `withEnvelope`, else the bare AMF 3 value.
QByteArray sharedListReply(const QString &alias, const QString &listMember, int records, int names,
                           bool withEnvelope = true);

// The same in AMF 0: a strict array of typed objects, the first carrying the list of names,
// the others referring to it.
QByteArray sharedListAmf0Value(const QString &alias, const QString &listMember, int records,
                               int names);

// An AMF 3 array of `messages` small acknowledge messages whose headers all refer to one
// associative array of `members` named members.
QByteArray sharedHeadersValue(int messages, int members);

// An AMF 3 array of `records` posts (MsgBlog) that all refer to one send time, one text of
// `names` picture names and one collection of `externals` pictures (MsgBlogExternal): small
// to decode, but every post then yields all of those addresses.
QByteArray sharedPicturesValue(int records, int externals, int names);

// An AMF 3 array of `records` records of `alias` whose traits carry no member: two bytes a
// record after the first.
QByteArray emptyRecordsValue(const QString &alias, int records);

// About 100 characters of a school notice, different for every i.
QString noticeText(int i);
// A findAll reply of n posts as the school's server sends them (texts, dates, pictures, some
// outside the post folders), under the registry's aliases for MsgBlog and MsgBlogExternal.
QByteArray findAllReply(int n, const amf::ClassRegistry &registry);

// The bytes with one unknown marker put in place of their last byte: a reply that ends in
// an error after everything before it has been read.
QByteArray endingInError(QByteArray bytes);

} // namespace amfshapes
