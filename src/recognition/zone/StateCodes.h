#pragma once
#include <QString>

// Three-letter codes a zone may name as issuing state or nationality: the ISO 3166-1 countries
// (Debian's iso-codes) and the codes ICAO adds (Germany's "D<<", the United Nations, stateless
// and refugee holders, British nationals' kinds, the specimen state "UTO"). Without the
// iso-codes data only ICAO's own codes are known.
bool IsStateCode(const QString &code);
