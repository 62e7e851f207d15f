/*
 * Builds test data for mail-domain lookups from one table of shapes: the domains with the hosts a
 * lookup should find, the DNS zone text that yields those answers, and a text full of addresses on
 * those domains. The domain maker walks the table round-robin. The zone maker stores no link back
 * to a shape but finds it again from a domain's position, so it needs the list complete and in the
 * order it was made. The list maker uses only the domain names.
 */
#include "LabDomains.h"

#include <map>
#include <sstream>

namespace {

enum class Kind { Mx, NoMx, NoName, Cname };

struct SHAPE {
    const char* stem;
    const char* tld;
    const char* group;
    Kind kind;
    std::vector<std::string> hosts; // "{d}" stands for the domain, "{dash}" for it with dashes
};

// Position in this table is meaningful: domain i has shape i % 16, so inserting or moving a row
// changes which names and groups come out for a given count.
const std::vector<SHAPE>& Shapes()
{
    static const std::vector<SHAPE> shapes = {
        {"gshop", "com", "Gmail", Kind::Mx, {"aspmx.l.google.com", "alt1.aspmx.l.google.com", "alt2.aspmx.l.google.com"}},
        {"contoso", "com", "Office365", Kind::Mx, {"{dash}.mail.protection.outlook.com"}},
        {"msn-fan", "com", "Hotmail", Kind::Mx, {"hotmail-com.olc.protection.outlook.com"}},
        {"ymail-user", "com", "Yahoo", Kind::Mx, {"mta5.am0.yahoodns.net", "mta6.am0.yahoodns.net"}},
        {"tencent", "cn", "QQ", Kind::Mx, {"mx3.qq.com", "mx2.qq.com", "mx1.qq.com"}},
        {"qiye", "cn", "163", Kind::Mx, {"qiye163mx01.mxmail.netease.com", "qiye163mx02.mxmail.netease.com"}},
        {"moskva", "ru", "Mail.RU", Kind::Mx, {"mxs.mail.ru"}},
        {"berlin", "de", "GMX", Kind::Mx, {"mx00.gmx.net", "mx01.gmx.net"}},
        {"widgets", "net", "Godaddy", Kind::Mx, {"smtp.secureserver.net", "mailstore1.secureserver.net"}},
        {"lawfirm", "com", "Mimecast", Kind::Mx, {"eu-smtp-inbound-1.mimecast.com", "eu-smtp-inbound-2.mimecast.com"}},
        {"hosted", "com", "RackSpace", Kind::Mx, {"mx1.emailsrvr.com", "mx2.emailsrvr.com"}},
        {"mailcom", "com", "Mail", Kind::Mx, {"mx00.mail.com", "mx01.mail.com"}},
        {"selfhost", "net", "Others", Kind::Mx, {"MAIL.{d}"}},
        {"parked", "com", "Others", Kind::NoMx, {}},
        {"vanished", "com", "Others", Kind::NoName, {}},
        {"alias", "net", "Others", Kind::Cname, {"mx.{d}"}},
    };
    return shapes;
}

// Replaces each placeholder until none is left, so domain must not contain one itself or the loop
// would not end. For contoso4.com, "{dash}.mail.protection.outlook.com" becomes
// contoso4-com.mail.protection.outlook.com.
std::string Expand(std::string text, const std::string& domain)
{
    std::string dash = domain;
    for (char& c : dash)
        if (c == '.')
            c = '-';
    for (std::size_t at; (at = text.find("{dash}")) != std::string::npos;)
        text.replace(at, 6, dash);
    for (std::size_t at; (at = text.find("{d}")) != std::string::npos;)
        text.replace(at, 3, domain);
    return text;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The domain's number in digits that spell no provider pattern ("163",
// "263", "1and1"): a host named after the domain must land in its shape's
// group, whatever the number.
std::string Number(int i)
{
    // Base 6 with these characters as digits, so different numbers give different texts: 16 is 2 *
    // 6 + 4, which gives "58". i must not be negative, as the remainder is used as an index.
    static const char digits[] = "045789";
    std::string text;
    do {
        text.insert(text.begin(), digits[i % 6]);
        i /= 6;
    } while (i > 0);
    return text;
}

} // namespace

std::vector<LAB_DOMAIN> MakeLabDomains(int count)
{
    std::vector<LAB_DOMAIN> domains;
    const auto& shapes = Shapes();
    for (int i = 0; i < count; ++i) {
        const SHAPE& shape = shapes[static_cast<std::size_t>(i) % shapes.size()];
        LAB_DOMAIN d;
        // The number is the overall index, not a count per shape, so names stay unique when the
        // table repeats: domain 0 is gshop0.com and domain 16 is gshop58.com.
        d.domain = std::string(shape.stem) + Number(i) + "." + shape.tld;
        d.group = shape.group;
        // A CNAME domain counts as resolvable because its alias target carries an MX record.
        d.resolvable = shape.kind == Kind::Mx || shape.kind == Kind::Cname;
        for (const std::string& host : shape.hosts)
            d.hosts.push_back(Lower(Expand(host, d.domain)));
        domains.push_back(std::move(d));
    }
    return domains;
}

std::vector<NSD_ZONE> MakeLabZones(const std::vector<LAB_DOMAIN>& domains)
{
    std::map<std::string, std::ostringstream> zones;
    const auto& shapes = Shapes();
    for (std::size_t i = 0; i < domains.size(); ++i) {
        const SHAPE& shape = shapes[i % shapes.size()];
        const LAB_DOMAIN& d = domains[i];
        std::string tld = shape.tld;
        // Taking the stream here creates the zone even if the domain then writes no record to it.
        std::ostringstream& z = zones[tld + "."];
        std::string owner = d.domain + ".";
        switch (shape.kind) {
        case Kind::Mx: {
            // Preferences rise by ten in table order, so three hosts get 10, 20 and 30 and the
            // first listed is preferred.
            int preference = 10;
            for (const std::string& host : shape.hosts) {
                // The host keeps the table's letter case here, while the expected hosts are
                // lowered, so a lookup has to fold case to match them. The final dot keeps the
                // name from being taken as relative to the zone.
                z << owner << " IN MX " << preference << " " << Expand(host, d.domain) << ".\n";
                preference += 10;
            }
            z << owner << " IN A 192.0.2.1\n";
            break;
        }
        // The A record makes the name exist, so an MX query gets an empty answer instead of a name
        // error.
        case Kind::NoMx:
            z << owner << " IN A 192.0.2.2\n";
            break;
        case Kind::NoName:
            break;
        case Kind::Cname:
            // The MX query meets a CNAME first; the server adds the target's MX.
            z << owner << " IN CNAME target." << owner << "\n";
            // The host is expanded from the domain, not from the alias target, to agree with the
            // expected hosts: alias57.net leads to target.alias57.net, whose MX is mx.alias57.net.
            z << "target." << owner << " IN MX 10 " << Expand(shape.hosts[0], d.domain) << ".\n";
            break;
        }
    }
    std::vector<NSD_ZONE> result;
    for (auto& [origin, text] : zones)
        result.push_back({origin, text.str()});
    return result;
}

// The line counter runs on across domains and picks both name and layout. As 8 is a multiple of 4,
// a name keeps its layout: anna and li.wei land in CSV lines, for instance. New entries are
// appended to addresses without clearing it.
std::string MakeMessyList(const std::vector<LAB_DOMAIN>& domains, int perDomain, std::vector<std::string>& addresses)
{
    static const char* const first[] = {"anna", "Bob", "carla", "DMITRI", "li.wei", "o-brien", "zoe_k", "max"};
    std::ostringstream out;
    out << "name,email,company,notes\n";
    int line = 0;
    for (const LAB_DOMAIN& d : domains) {
        for (int i = 0; i < perDomain; ++i, ++line) {
            // The names hold no digits, so the number i keeps local parts distinct within a domain
            // even when a name comes round again.
            std::string local = std::string(first[line % 8]) + std::to_string(i);
            std::string written = local + "@" + d.domain;
            addresses.push_back(Lower(written));
            switch (line % 4) {
            case 0: // CSV line
                out << "\"" << first[line % 8] << "\"," << written << ",\"" << d.domain << " Ltd\",\n";
                break;
            case 1: // mail header form, with the same address again in capitals
                out << "From: " << first[line % 8] << " <" << written << ">; cc " << Lower(written) << "\r\n";
                out << "REPLY-TO: " << Lower(written).substr(0, 1) << written.substr(1) << "\n";
                break;
            case 2: // upper-cased duplicate and a picture that looks like an address
                out << written << " " << std::string(written.size(), ' ') << Lower(written) << "\n";
                out << "<img src=\"logo" << i << "@2x." << (i % 2 ? "png" : "jpg") << "\"> ";
                out << "icon@" << d.domain << ".gif\n";
                break;
            default: // free text
                out << "Please write to " << written << ", thanks!\t-- " << first[line % 8] << "\n";
                break;
            }
        }
    }
    // Control bytes and bytes that are invalid in UTF-8 test a reader's tolerance. The @ has
    // blanks on both sides, so it forms no address.
    out << "\x01\x02 binary \xff\xfe tail without addresses @ nowhere\n";
    return out.str();
}
