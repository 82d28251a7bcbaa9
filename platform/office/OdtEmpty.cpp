/*
 * Builds the package of a new document from constant XML text. Part wraps a body in the XML
 * declaration and a root element with the shared namespaces, and Package stores the results beside
 * the media type and a manifest. The names must agree across the parts: the paragraph uses the
 * style "Standard", and the master page uses the layout "pm1". The entry names and namespaces are
 * those COdtDocument looks for when it loads a package.
 */
#include "OdtEmpty.h"

namespace OdtEmpty {

// Each piece begins with a space, so the text can follow the element name directly. The extern
// declaration in the header gives this constant external linkage, which a namespace-level const
// would otherwise lack.
const char* const kNamespaces =
    R"( xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
    R"( xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0")"
    R"( xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0")"
    R"( xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0")"
    R"( xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0")"
    R"( xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0")"
    R"( xmlns:xlink="http://www.w3.org/1999/xlink")"
    R"( xmlns:dc="http://purl.org/dc/elements/1.1/")"
    R"( xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0")"
    R"( xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0")"
    R"( office:version="1.3")";

namespace {

// The empty paragraph matters: it is where the insertion point is placed at loading.
const char* const kContent = R"(<office:automatic-styles/><office:body><office:text>)"
                             R"(<text:p text:style-name="Standard"/></office:text></office:body>)";

// The margins leave 21 - 2.5 - 2 = 16.5 cm of width and 29.7 - 2 - 2 = 25.7 cm of height for text.
// The master page has no header or footer, so the body is the only story.
const char* const kStyles =
    R"(<office:styles><style:default-style style:family="paragraph">)"
    R"(<style:text-properties fo:font-size="12pt" fo:language="de" fo:country="DE"/>)"
    R"(</style:default-style><style:style style:name="Standard" style:family="paragraph")"
    R"( style:class="text"/></office:styles><office:automatic-styles>)"
    R"(<style:page-layout style:name="pm1"><style:page-layout-properties)"
    R"( fo:page-width="21cm" fo:page-height="29.7cm" fo:margin-top="2cm")"
    R"( fo:margin-bottom="2cm" fo:margin-left="2.5cm" fo:margin-right="2cm"/>)"
    R"(</style:page-layout></office:automatic-styles><office:master-styles>)"
    R"(<style:master-page style:name="Standard" style:page-layout-name="pm1"/>)"
    R"(</office:master-styles>)";

// Complete in itself and not passed through Part, as it has a root and namespace of its own. The
// "/" entry is the one SetMimeType rewrites.
const char* const kManifest =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0")"
    R"( manifest:version="1.3"><manifest:file-entry manifest:full-path="/")"
    R"( manifest:version="1.3" manifest:media-type="application/vnd.oasis.opendocument.text"/>)"
    R"(<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>)"
    R"(<manifest:file-entry manifest:full-path="styles.xml" manifest:media-type="text/xml"/>)"
    R"(</manifest:manifest>)";

QByteArray Part(const char* root, const char* body) {
    // Starting with a QByteArray makes each + append text; two plain character pointers could not
    // be added.
    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?><)") + root + kNamespaces + ">" +
           body + "</" + root + ">";
}

} // namespace

COdtPackage Package() {
    COdtPackage package;
    package.Set(QStringLiteral("mimetype"), COdtPackage::kTextType.toUtf8());
    package.Set(QStringLiteral("content.xml"), Part("office:document-content", kContent));
    package.Set(QStringLiteral("styles.xml"), Part("office:document-styles", kStyles));
    package.Set(QStringLiteral("META-INF/manifest.xml"), kManifest);
    return package;
}

} // namespace OdtEmpty
