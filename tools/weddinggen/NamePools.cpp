/*
 * Holds fixed pools of first names, last names, places and streets, and turns draws from a shared
 * Random into names and postal addresses. Each function decodes the chosen UTF-8 literal into a
 * QString, so letters such as "ø" or "ł" arrive intact. randomAddress picks one Place, so city,
 * state, postal prefix and country always match, then draws a house number, a street, an optional
 * apartment line and a postal suffix. Every call advances the same rng, so the order and number of
 * draws decide every later value.
 */
#include "weddinggen/GenParts.h"

// Names from many languages, with apostrophes, hyphens, blanks and letters beyond ASCII, so
// that everything downstream meets the names real guest lists hold.
namespace weddinggen {
namespace {

// Female first names, several with letters beyond Latin-1 such as "Ł" and "Ž"; the whole array is
// passed to pick, so editing or reordering it changes the names a fixed seed yields.
const char* const FemaleNames[] = {
    "Abigail", "Ada", "Adèle", "Aisha", "Alejandra", "Alice", "Alicia", "Amara", "Amelia", "Ana", "Anaïs",
    "Andrea", "Angela", "Anna", "Annika", "Aoife", "Ashley", "Astrid", "Audrey", "Aurora", "Ava", "Beatriz",
    "Bethany", "Bianca", "Brigid", "Brooke", "Camille", "Carmen", "Caroline", "Catalina", "Catherine",
    "Cécile", "Charlotte", "Chiara", "Chloé", "Claire", "Clara", "Colleen", "Dagny", "Daniela", "Danielle",
    "Deirdre", "Diana", "Dóra", "Eileen", "Elena", "Eliana", "Elif", "Elise", "Eliza", "Ella", "Ellen",
    "Emily", "Emma", "Erin", "Esther", "Eva", "Evelyn", "Fatima", "Fiona", "Frances", "Freya", "Gabriela",
    "Gemma", "Grace", "Greta", "Hana", "Hannah", "Harper", "Hazel", "Heather", "Helena", "Ingrid", "Inés",
    "Irene", "Isabel", "Isabella", "Ivy", "Jacqueline", "Jane", "Jasmine", "Jennifer", "Jessica", "Joanna",
    "Josephine", "Julia", "Juliette", "June", "Karen", "Katarzyna", "Katherine", "Kayla", "Laila", "Laura",
    "Lauren", "Leah", "Léa", "Leila", "Lena", "Liesel", "Lily", "Linnea", "Lucía", "Lucy", "Łucja", "Lydia",
    "Madeleine", "Maeve", "Magdalena", "Maja", "Margaret", "María", "Marie", "Marta", "Mary", "Maya",
    "Megan", "Mei", "Mia", "Michelle", "Mila", "Miriam", "Molly", "Nadia", "Naomi", "Natalie", "Niamh",
    "Nicole", "Nina", "Noémie", "Nora", "Olivia", "Paige", "Paula", "Penelope", "Priya", "Rachel",
    "Rebecca", "Renée", "Rosa", "Rose", "Ruth", "Sakura", "Samantha", "Sara", "Sarah", "Scarlett",
    "Siân", "Sofia", "Sophie", "Stella", "Susan", "Sylvie", "Tamsin", "Teresa", "Thandiwe", "Valentina",
    "Vera", "Victoria", "Violet", "Yasmin", "Ylva", "Yuki", "Zara", "Zoë", "Žofie",
};

// Male first names, including a hyphenated one ("Jean-Luc") and pairs that differ only by an
// accent ("Sean" and "Seán"), so code that compares or sorts names meets near duplicates.
const char* const MaleNames[] = {
    "Aaron", "Adam", "Adrián", "Ahmed", "Aidan", "Alan", "Albert", "Alejandro", "Alexander", "Andrew",
    "Andrés", "Anthony", "Antoine", "Arjun", "Arthur", "Axel", "Benjamin", "Bernard", "Björn", "Brendan",
    "Brian", "Bruno", "Caleb", "Carlos", "Cedric", "Charles", "Christopher", "Ciarán", "Colin", "Connor",
    "Daniel", "Darius", "David", "Declan", "Dennis", "Diego", "Dmitri", "Dominic", "Douglas", "Dylan",
    "Edward", "Elias", "Emil", "Emmanuel", "Eric", "Ethan", "Evan", "Felix", "Fernando", "Finn",
    "François", "Frank", "Frederick", "Gabriel", "George", "Gerald", "Giovanni", "Gregory", "Gustav",
    "Hamish", "Hans", "Harold", "Harry", "Hassan", "Henry", "Hiroshi", "Hugo", "Ian", "Isaac", "Ivan",
    "Jack", "Jacob", "Jakub", "James", "Jason", "Javier", "Jean-Luc", "Jeffrey", "Joaquín", "Joel",
    "John", "Jonah", "Jonathan", "Jordan", "Jorge", "José", "Joseph", "Joshua", "Julian", "Jürgen",
    "Kai", "Kenji", "Kevin", "Kieran", "Kwame", "Lars", "Laurent", "Leo", "Leon", "Liam", "Logan",
    "Lorenzo", "Louis", "Luca", "Lucas", "Luis", "Łukasz", "Magnus", "Malik", "Marco", "Mark", "Martin",
    "Mateo", "Matthew", "Max", "Michael", "Mikaël", "Miguel", "Mohammed", "Nathan", "Niall", "Nicholas",
    "Nikolai", "Noah", "Oliver", "Omar", "Oscar", "Owen", "Pablo", "Patrick", "Paul", "Pedro", "Peter",
    "Philip", "Rafael", "Rahul", "Raymond", "Richard", "Robert", "Rohan", "Ryan", "Samuel", "Santiago",
    "Sean", "Seán", "Sebastian", "Simon", "Søren", "Stefan", "Stephen", "Theo", "Thomas", "Timothy",
    "Tobias", "Tomás", "Victor", "Vincent", "Walter", "William", "Xavier", "Yusuf", "Zoltán",
};

// Last names with apostrophes, lowercase particles ("de la Cruz", "van der Berg"), blanks, a
// hyphen and accented capitals, so code that splits, capitalises or sorts surnames meets the
// awkward cases.
const char* const LastNames[] = {
    "Abbott", "Abernathy", "Acosta", "Adeyemi", "Ahlberg", "Alvarez", "Andersen", "Anderson", "Ångström",
    "Armstrong", "Ashworth", "Bailey", "Baker", "Banerjee", "Barnes", "Bauer", "Beaumont", "Becker",
    "Bell", "Bennett", "Bergström", "Bianchi", "Bishop", "Björklund", "Blackwood", "Blanchard", "Bouchard",
    "Bradley", "Brennan", "Brooks", "Brown", "Bryant", "Burke", "Byrne", "Caldwell", "Campbell",
    "Carpenter", "Carter", "Castillo", "Castro", "Çelik", "Chen", "Clarke", "Coleman", "Collins", "Cooper",
    "Costa", "Cruz", "Cunningham", "D'Amico", "D'Angelo", "D'Souza", "Dalton", "Davidson", "Davies",
    "Davis", "de la Cruz", "De Luca", "Delgado", "Dempsey", "Desrosiers", "Dietrich", "Doherty", "Donnelly",
    "Dubois", "Dufresne", "Duncan", "Dvořák", "Edwards", "Eriksson", "Esposito", "Evans", "Fairbanks",
    "Farrell", "Fernández", "Ferrari", "Figueroa", "Fischer", "Fitzgerald", "Fleming", "Flores", "Foster",
    "Fournier", "Fraser", "Friedman", "Gallagher", "García", "Gauthier", "Gibson", "Goldberg", "Gómez",
    "González", "Gordon", "Graham", "Grant", "Gray", "Greene", "Gupta", "Gutiérrez", "Hagen", "Hall",
    "Hamilton", "Hansen", "Harper", "Harris", "Hartmann", "Hayes", "Henderson", "Hernández", "Hoffmann",
    "Holland", "Horváth", "Howard", "Hughes", "Hunter", "Ibrahim", "Ivanova", "Jackson", "Jakobsen",
    "Jansen", "Jenkins", "Jiménez", "Johansson", "Johnson", "Jones", "Jönsson", "Jordan", "Kaminski",
    "Kane", "Kaur", "Keller", "Kelly", "Kennedy", "Khan", "Kim", "King", "Klein", "Knight", "Kowalczyk",
    "Kowalski", "Krüger", "Kuznetsov", "Lambert", "Lang", "Larsen", "Laurent", "Lawson", "Lê", "LeBlanc",
    "Lee", "Lefèvre", "Lehmann", "Lewis", "Lindqvist", "Lombardi", "López", "Lowe", "MacDonald", "MacKenzie",
    "Maguire", "Mahoney", "Marino", "Marshall", "Martin", "Martínez", "Mason", "Matsumoto", "McCarthy",
    "McDonnell", "McGregor", "McLaughlin", "Medina", "Mendoza", "Mercier", "Meyer", "Miller", "Mitchell",
    "Molina", "Moore", "Moreau", "Morales", "Moreno", "Morgan", "Morris", "Müller", "Murphy", "Murray",
    "Nakamura", "Navarro", "Nelson", "Neumann", "Nguyễn", "Nielsen", "Nováková", "Novak", "Núñez",
    "O'Brien", "O'Connell", "O'Connor", "O'Donnell", "O'Hara", "O'Keefe", "O'Malley", "O'Neill",
    "O'Reilly", "O'Sullivan", "Ó Súilleabháin", "Okafor", "Olsen", "Ortega", "Ortiz", "Owens", "Öztürk",
    "Park", "Parker", "Patel", "Pearson", "Pereira", "Pérez", "Perry", "Peters", "Petrov", "Phillips",
    "Pierce", "Popescu", "Porter", "Powell", "Price", "Quinn", "Ramírez", "Ramos", "Reed", "Reid", "Reyes",
    "Richards", "Richter", "Rivera", "Roberts", "Robinson", "Rodríguez", "Rogers", "Romano", "Romero",
    "Rossi", "Roussel", "Russo", "Ryan", "Şahin", "Sánchez", "Santos", "Sato", "Schmidt", "Schneider",
    "Schröder", "Schulz", "Scott", "Shapiro", "Sharma", "Shaw", "Silva", "Simmons", "Singh", "Smith",
    "Smith-Jones", "Søndergaard", "Stewart", "Sullivan", "Suzuki", "Svensson", "Sweeney", "Tanaka",
    "Taylor", "Thomas", "Thompson", "Torres", "Trần", "Tremblay", "Turner", "van der Berg", "Van Dyke",
    "Vargas", "Vasquez", "Vogel", "Wagner", "Walker", "Wallace", "Walsh", "Ward", "Watanabe", "Watson",
    "Weber", "Weiß", "Wheeler", "White", "Williams", "Wilson", "Wójcik", "Wolf", "Wood", "Wright",
    "Yamamoto", "Yılmaz", "Young", "Zhang", "Zieliński", "Zimmermann",
};

// One location kept as a unit, so a drawn address never mixes a city with another place's state or
// code.
struct Place {
    const char* city;
    // Empty where the place has no state part, as for Dublin, Kraków and Göteborg.
    const char* state;
    // Only the leading part of the postal code; randomAddress appends the rest in a shape chosen
    // by the country.
    const char* postal;
    // Empty text selects the zero-padded two-digit suffix in randomAddress; "Canada" and any other
    // country select other shapes.
    const char* country;
};

// Thirty places; the city names include blanks, an apostrophe and accented letters.
const Place Places[] = {
    {"Springfield", "IL", "627", ""},   {"Portland", "OR", "972", ""},    {"Austin", "TX", "787", ""},
    {"Madison", "WI", "537", ""},       {"Savannah", "GA", "314", ""},    {"Burlington", "VT", "054", ""},
    {"Boulder", "CO", "803", ""},       {"Ann Arbor", "MI", "481", ""},   {"Asheville", "NC", "288", ""},
    {"Santa Fe", "NM", "875", ""},      {"Providence", "RI", "029", ""},  {"Charleston", "SC", "294", ""},
    {"Boise", "ID", "837", ""},         {"Duluth", "MN", "558", ""},      {"Lancaster", "PA", "176", ""},
    {"San José", "CA", "951", ""},      {"Coeur d'Alene", "ID", "838", ""}, {"Baton Rouge", "LA", "708", ""},
    {"New York", "NY", "100", ""},      {"Chicago", "IL", "606", ""},     {"Seattle", "WA", "981", ""},
    {"Boston", "MA", "021", ""},        {"Denver", "CO", "802", ""},      {"Miami", "FL", "331", ""},
    {"Toronto", "ON", "M5V", "Canada"}, {"Montréal", "QC", "H2X", "Canada"}, {"Dublin", "", "D02", "Ireland"},
    {"München", "BY", "803", "Germany"}, {"Kraków", "", "31-0", "Poland"}, {"Göteborg", "", "411", "Sweden"},
};

// Street names placed after a house number; some carry an apostrophe, a hyphen, "ß" or "ń".
const char* const Streets[] = {
    "Maple Avenue", "Oak Street", "Cedar Lane", "Elm Street", "Willow Way", "Lakeview Drive", "Hillcrest Road",
    "River Road", "Chestnut Court", "Orchard Lane", "Meadow Drive", "Sunset Boulevard", "Park Place",
    "Harbor View", "Birch Terrace", "Church Street", "Mill Road", "King's Highway", "Queen's Crescent",
    "Rue Saint-Denis", "Hauptstraße", "Ulica Floriańska", "Prospect Avenue", "Washington Street",
};

} // namespace

// Each name function makes exactly one pick on rng and decodes the UTF-8 literal, so the result
// keeps its accents.
QString femaleName(Random& rng) { return QString::fromUtf8(rng.pick(FemaleNames)); }
QString maleName(Random& rng) { return QString::fromUtf8(rng.pick(MaleNames)); }
QString lastName(Random& rng) { return QString::fromUtf8(rng.pick(LastNames)); }

Address randomAddress(Random& rng)
{
    // The place is drawn first and held by reference into the static table, so city, state, prefix
    // and country all come from the same entry.
    const Place& place = rng.pick(Places);
    Address a;
    // House number and street are joined with one blank, e.g. 42 and "Maple Avenue" give "42 Maple
    // Avenue".
    a.street = QStringLiteral("%1 %2").arg(rng.between(1, 9999)).arg(QString::fromUtf8(rng.pick(Streets)));
    // The apartment number is drawn only when chance holds, so on those calls rng advances one
    // extra step and later draws shift. The apartment goes on a second line after a CR LF pair,
    // e.g. "42 Maple Avenue\r\nApt. 7", so the street text can span two lines.
    if (rng.chance(15))
        a.street += QStringLiteral("\r\nApt. %1").arg(rng.between(1, 40));
    a.city = QString::fromUtf8(place.city);
    a.state = QString::fromUtf8(place.state);
    a.country = QString::fromUtf8(place.country);
    // The prefix is decoded once and extended below, with the suffix's shape chosen by the
    // country.
    const QString prefix = QString::fromUtf8(place.postal);
    // Empty country: a zero-padded two-digit suffix, e.g. prefix "627" and 5 give "62705". Canada:
    // a blank, digit, "K", digit, e.g. "M5V" becomes "M5V 3K7". Otherwise a number from
    // between(10, 99) is appended directly, e.g. "D02" and 47 give "D0247", and "31-0" gives
    // "31-047".
    if (a.country.isEmpty())
        a.postalCode = prefix + QStringLiteral("%1").arg(rng.between(0, 99), 2, 10, QLatin1Char('0'));
    else if (a.country == QLatin1String("Canada"))
        a.postalCode = prefix + QStringLiteral(" %1K%2").arg(rng.between(1, 9)).arg(rng.between(1, 9));
    else
        a.postalCode = prefix + QString::number(rng.between(10, 99));
    // Each field is a QString built by fromUtf8 or arg, so the returned Address does not point
    // into the static tables.
    return a;
}

} // namespace weddinggen
