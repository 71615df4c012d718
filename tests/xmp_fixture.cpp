/*
 * Builds test input: an XMP packet as text and a document that can carry it. detailedPacket turns
 * each requested size into a real JPEG, wraps it in a page entry and places the entries in a fixed
 * packet of dates, events, fonts and links. document2024 assembles the binary side with
 * DocumentBuilder and ObjectDocument and appends the packet as an object. The two are joined only
 * by the packet string, so a test can pass document2024 a packet of its own or an empty one.
 */
#include "xmp_fixture.h"

#include <QBuffer>
#include <QImage>

namespace paginox::testing {

namespace {

constexpr std::size_t filePages = 8;
constexpr std::size_t buildRecordAt = 20000; // inside the file pages

// A JPEG of the given size, base64 with line breaks as the XMP stores it.
std::string previewImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QBuffer jpeg;
    // The buffer has no file name to tell the format by, so save is told "JPEG" explicitly.
    jpeg.open(QIODevice::WriteOnly);
    image.save(&jpeg, "JPEG");
    QByteArray base64 = jpeg.data().toBase64();
    // Lines hold 76 characters, and the step of 77 counts the break just inserted. For 200
    // characters the breaks go to 76 and 153, which leaves lines of 76, 76 and 48. The size is
    // read again on each round because the text grows; exactly 76 characters get no break.
    for (qsizetype at = 76; at < base64.size(); at += 77)
        base64.insert(at, '\n');
    return base64.toStdString();
}

// The declared width and height are those of the encoded picture, so the two agree. The xmpTPg and
// xmpGImg prefixes are bound in detailedPacket; on its own this fragment is not valid.
std::string pageInfo(int page, int width, int height) {
    return "<rdf:li rdf:parseType=\"Resource\"><xmpTPg:PageNumber>" + std::to_string(page) +
           "</xmpTPg:PageNumber><xmpGImg:format>JPEG</xmpGImg:format><xmpGImg:width>" +
           std::to_string(width) + "</xmpGImg:width><xmpGImg:height>" + std::to_string(height) +
           "</xmpGImg:height><xmpGImg:image>" + previewImage(width, height) +
           "</xmpGImg:image></rdf:li>";
}

} // namespace

std::string detailedPacket(const std::vector<QSize>& previews) {
    std::string pages;
    // Page numbers start at 1 and follow the order of the sizes: two sizes give pages 1 and 2.
    // Without sizes the PageInfo sequence is present but empty.
    for (std::size_t i = 0; i < previews.size(); ++i)
        pages += pageInfo(int(i) + 1, previews[i].width(), previews[i].height());
    // Some values are irregular, and tests may depend on that: the ModifyDate is not a date, the
    // second event's time has no UTC offset while the first has +09:00, the second font's type is
    // written in two words, and the first link has a percent-encoded space. The namespace
    // declarations also serve the page entries inserted further down.
    return "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
           "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
           " <rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
           "  <rdf:Description rdf:about=''\n"
           "    xmlns:xmp='http://ns.adobe.com/xap/1.0/'\n"
           "    xmlns:xmpMM='http://ns.adobe.com/xap/1.0/mm/'\n"
           "    xmlns:xmpTPg='http://ns.adobe.com/xap/1.0/t/pg/'\n"
           "    xmlns:xmpGImg='http://ns.adobe.com/xap/1.0/g/img/'\n"
           "    xmlns:stEvt='http://ns.adobe.com/xap/1.0/sType/ResourceEvent#'\n"
           "    xmlns:stFnt='http://ns.adobe.com/xap/1.0/sType/Font#'\n"
           "    xmlns:stMfs='http://ns.adobe.com/xap/1.0/sType/ManifestItem#'\n"
           "    xmlns:stRef='http://ns.adobe.com/xap/1.0/sType/ResourceRef#'>\n"
           "   <xmp:CreatorTool>Adobe InDesign 19.0 (Windows)</xmp:CreatorTool>\n"
           "   <xmp:CreateDate>2024-03-01T09:15:00+09:00</xmp:CreateDate>\n"
           "   <xmp:ModifyDate>sometime in spring</xmp:ModifyDate>\n"
           "   <xmpMM:History><rdf:Seq>\n"
           "    <rdf:li rdf:parseType='Resource'><stEvt:action>created</stEvt:action>\n"
           "     <stEvt:when>2024-03-01T09:15:00+09:00</stEvt:when>\n"
           "     <stEvt:softwareAgent>Adobe InDesign 19.0 "
           "(Windows)</stEvt:softwareAgent></rdf:li>\n"
           "    <rdf:li rdf:parseType='Resource'><stEvt:action>saved</stEvt:action>\n"
           "     <stEvt:when>2024-03-02T10:00:00</stEvt:when>\n"
           "     <stEvt:softwareAgent>Adobe InDesign 19.1 "
           "(Macintosh)</stEvt:softwareAgent></rdf:li>\n"
           "   </rdf:Seq></xmpMM:History>\n"
           "   <xmpTPg:Fonts><rdf:Bag>\n"
           "    <rdf:li rdf:parseType='Resource'><stFnt:fontName>DejaVuSans</stFnt:fontName>\n"
           "     <stFnt:fontFamily>DejaVu "
           "Sans</stFnt:fontFamily><stFnt:fontFace>Book</stFnt:fontFace>\n"
           "     <stFnt:fontType>TrueType</stFnt:fontType></rdf:li>\n"
           "    <rdf:li rdf:parseType='Resource'><stFnt:fontName>NoSuchFont-Bold</stFnt:fontName>\n"
           "     <stFnt:fontFamily>No Such "
           "Font</stFnt:fontFamily><stFnt:fontFace>Bold</stFnt:fontFace>\n"
           "     <stFnt:fontType>Open Type</stFnt:fontType></rdf:li>\n"
           "   </rdf:Bag></xmpTPg:Fonts>\n"
           "   <xmpMM:Manifest><rdf:Bag>\n"
           "    <rdf:li rdf:parseType='Resource'><stMfs:reference rdf:parseType='Resource'>\n"
           "     <stRef:lastURL>file:///C:/Users/a/Pictures/photo%20one.psd</stRef:lastURL>\n"
           "    </stMfs:reference></rdf:li>\n"
           "    <rdf:li rdf:parseType='Resource'><stMfs:reference rdf:parseType='Resource'>\n"
           "     <stRef:lastURL>file:///Volumes/Work/gone.tif</stRef:lastURL>\n"
           "    </stMfs:reference></rdf:li>\n"
           "   </rdf:Bag></xmpMM:Manifest>\n"
           "   <xmp:PageInfo><rdf:Seq>" +
           pages +
           "</rdf:Seq></xmp:PageInfo>\n"
           "  </rdf:Description>\n"
           " </rdf:RDF>\n"
           "</x:xmpmeta>\n"
           "<?xpacket end='w'?>";
}

ObjectDocument document2024(const std::string& packet) {
    // A throwaway builder makes the build record, and only its bytes from offset 20000 - 64 =
    // 19936 onwards are kept.
    const std::string record = DocumentBuilder::littleEndian(19)
                                   .taggedBuild(buildRecordAt, 1, "19.0.1.205")
                                   .bytes()
                                   .substr(buildRecordAt - 64);
    ObjectDocument document(DocumentBuilder::littleEndian(19), filePages);
    // The cut bytes go back to the offset they came from, so the record is again at 20000. Both
    // uses of 64 must stay equal, or the record would shift.
    document.put(buildRecordAt - 64, record).object("an object before the XMP");
    // Added last, so the XMP comes after the other object.
    if (!packet.empty())
        document.xmpObject(packet);
    return document;
}

} // namespace paginox::testing
