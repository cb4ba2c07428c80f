// Names in six languages from a terms file, end to end: the conversion names the structures a term
// matches, lists the others, writes the names file beside the model; the find command finds a
// structure by any of its names and shows them in one language; pages show the names, size, area
// and volume, and the sources. On the real data: the share of structures named, and every organ and
// bone a first-year student names.
#include "ModelTestSupport.h"

#include "BodyParts3DConverter.h"
#include "BodyParts3DTables.h"
#include "FindCommand.h"
#include "ManifestBuilder.h"
#include "SourceMesh.h"

#include "scene/DataFiles.h"
#include "search/StructureNamesFile.h"
#include "search/TermMatcher.h"
#include "support/SphereMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

namespace torsanel::test {
namespace {

namespace fs = std::filesystem;

const std::string kTerms = "\xEF\xBB\xBF\n"
                           "\"English;Latin;Fran\xC3\xA7"
                           "ais;Espa\xC3\xB1ol;Portugues;Italiano;TA2ID\"\n"
                           "\"Heart;Cor;Coeur;Coraz\xC3\xB3n;Cora\xC3\xA7\xC3\xA3o;Cuore;3932\"\n"
                           "\"Liver;Hepar;Foie;H\xC3\xADgado;F\xC3\xADgado;Fegato;3023\"\n"
                           "\"Femur;Os femoris;F\xC3\xA9mur;Hueso F\xC3\xA9mur;F\xC3\xAAmur;Femore;1360\"\n"
                           "\"Lung;Pulmo;Poumon;Pulm\xC3\xB3n;Pulm\xC3\xA3o;Polmone;3283\"\n"
                           "\"Right lung;Pulmo dexter;Poumon droit;Pulm\xC3\xB3n derecho;Pulm\xC3\xA3o "
                           "direito;Polmone destro;3284\"\n"
                           "\"Left lung;Pulmo sinister;Poumon gauche;Pulmon izquierdo;Pulm\xC3\xA3o "
                           "esquerdo;Polmone sinistro;3299\"\n"
                           "a line that is no term\n";

// Of these seven concepts, five have a term: heart, liver, left femur and both lungs. "Human body"
// and "gizmo" have none, which gives the "5 of 7" the conversion reports. "Left femur" matches
// only the unsided "Femur", and both lungs have their own sided terms.
const std::vector<ArchiveConcept> kConcepts = {
    {"FMA20394", "human body", {}, {"FJ1", "FJ2", "FJ3", "FJ4", "FJ5", "FJ9"}},
    {"FMA7088", "heart", {"FMA20394"}, {"FJ1"}},
    {"FMA7197", "liver", {"FMA20394"}, {"FJ2"}},
    {"FMA24475", "left femur", {"FMA20394"}, {"FJ3"}},
    {"FMA7309", "right lung", {"FMA20394"}, {"FJ4"}},
    {"FMA7310", "left lung", {"FMA20394"}, {"FJ9"}}, // its file is not in the archive
    {"FMA1", "gizmo", {"FMA20394"}, {"FJ5"}},        // no term names it; an open surface
};

class BodyParts3DTerms : public ::testing::Test {
  protected:
    // Four closed cubes are written, FJ5 is an open grid, and FJ9 is never written. This gives the
    // tests a measured solid, a surface with area but no volume, and a mesh file missing from the
    // data.
    static void SetUpTestSuite() {
        RegisterPlainTypes();
        data_ = new TempDir;
        const fs::path data = data_->Path();
        WriteBodyParts3DTables(data, kConcepts);
        WriteCubesInARow(data, {"FJ1", "FJ2", "FJ3", "FJ4"});
        WriteText((data / "obj" / "FJ5.obj").string(), ObjText(GridMesh(2, 10)));
        WriteText((data / "TA2.csv").string(), kTerms);
        std::ostringstream out, err;
        // The last argument is the terms file; the empty third argument passes no lobe folder.
        status_ = BodyParts3DConverter::Run(data.string(), Folder().string(), "", out, err,
                                            (data / "TA2.csv").string());
        // stdout and stderr are kept so that tests can check the conversion's report and its
        // warnings.
        out_ = out.str();
        error_ = err.str();
    }
    // The model folder lies inside data_, so deleting data_ also removes the converted model.
    static void TearDownTestSuite() {
        delete data_;
        data_ = nullptr;
    }
    // status_ starts at -1, so a suite setup that never ran fails every test here.
    void SetUp() override { ASSERT_EQ(status_, 0) << error_; }

    static fs::path Folder() { return data_->Path() / "model"; }
    // Pages are named by concept id, so FMA24475 is the page of the left femur.
    static std::string Page(const std::string& id) {
        return ReadText((Folder() / "Pages" / (id + ".html")).string());
    }
    // Runs the find command on the converted model and splits its output into lines. Any output on
    // stderr counts as a failure, so every case here is expected to run without a warning.
    static std::vector<std::string> Find(std::vector<std::string> words, const std::string& language = {}) {
        std::ostringstream out, err;
        RunFind(Folder().string(), words, out, err, language);
        EXPECT_EQ(err.str(), "");
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    static TempDir* data_;
    static int status_;
    static std::string out_, error_;
};

TempDir* BodyParts3DTerms::data_ = nullptr;
int BodyParts3DTerms::status_ = -1;
std::string BodyParts3DTerms::out_;
std::string BodyParts3DTerms::error_;

TEST_F(BodyParts3DTerms, NamesTheMatchedStructuresAndListsTheOthers) {
    EXPECT_NE(out_.find("names in other languages for 5 of 7 structures\n"), std::string::npos) << out_;
    // The bad line of the terms file is told, the rest used.
    EXPECT_NE(error_.find("line 9: not enclosed in double quotes, skipped"), std::string::npos) << error_;
    // Each unmatched name stands on a line of its own, so it is searched for with a newline on
    // each side. Searching for "heart" anywhere shows that a matched name is not listed at all.
    const std::string unmatched = ReadText((Folder() / "TermsUnmatched.txt").string());
    EXPECT_NE(unmatched.find("\nhuman body\n"), std::string::npos) << unmatched;
    EXPECT_NE(unmatched.find("\ngizmo\n"), std::string::npos) << unmatched;
    EXPECT_EQ(unmatched.find("heart"), std::string::npos) << unmatched;

    const StructureNamesReadResult read = ReadStructureNamesFile((Folder() / data_files::kNames).string());
    EXPECT_TRUE(read.problems.empty()) << read.problems.front();
    ASSERT_NE(read.names.Find("left femur"), nullptr);
    // This Latin name is not in the terms file. It is made by adding the left side to the unsided
    // term "Os femoris".
    EXPECT_EQ((*read.names.Find("left femur"))[kLatin], "Os femoris sinistrum");
    // The terminology's own sided term, not one made from "Pulmo".
    EXPECT_EQ((*read.names.Find("left lung"))[kLatin], "Pulmo sinister");
    EXPECT_EQ((*read.names.Find("right lung"))[kLatin], "Pulmo dexter");
}

TEST_F(BodyParts3DTerms, FindFindsAStructureByItsNameInEveryLanguage) {
    struct Case {
        std::vector<std::string> words;
        std::string first;
    };
    // Each case checks only the first line of output; "pulmo" alone matches both lungs, and the
    // left one is listed first. "higado" without its accent finds the liver just as the accented
    // spelling does.
    const Case cases[] = {
        {{"pulmo"}, "left lung"},
        {{"pulmo", "dexter"}, "right lung"},
        {{"foie"}, "liver"},
        {{"h\xC3\xADgado"}, "liver"},
        {{"higado"}, "liver"},
        {{"Os", "femoris"}, "left femur"},
        {{"coeur"}, "heart"},
        {{"c\xC5\x93ur"}, "heart"},
        {{"polmone", "sinistro"}, "left lung"},
        {{"heart"}, "heart"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> found = Find(c.words);
        ASSERT_FALSE(found.empty()) << c.words.front();
        EXPECT_EQ(found.front(), c.first) << c.words.front();
    }
    // Shown in a language: the name there, or the English one marked.
    EXPECT_EQ(Find({"femur"}, "la"), std::vector<std::string>{"Os femoris sinistrum"});
    // With a language code, each line gives the name in that column. Gizmo has no term, so it
    // falls back to its English name marked "[en]".
    EXPECT_EQ(Find({"foie"}, "fr"), std::vector<std::string>{"Foie"});
    EXPECT_EQ(Find({"gizmo"}, "it"), std::vector<std::string>{"gizmo [en]"});
    EXPECT_EQ(Find({"Os", "femoris"}, "en"), std::vector<std::string>{"left femur"});
    std::ostringstream out, err;
    // An unknown language code makes the find command return 2, and its error lists the six codes
    // it accepts.
    EXPECT_EQ(RunFind(Folder().string(), {"femur"}, out, err, "de"), 2);
    EXPECT_NE(err.str().find("use en, la, fr, es, pt or it"), std::string::npos);
}

TEST_F(BodyParts3DTerms, PagesShowNamesSizeVolumeAndSourcesButNotMissingFiles) {
    // The cube is 10 mm on each edge, so its area is 6 × 100 = 600 mm², shown as 6.0 cm², and its
    // volume is 1000 mm³, shown as 1.0 cm³. The sources and the licence appear on every page with
    // a term, and the link to the whole uses its id.
    const std::string femur = Page("FMA24475");
    for (const char* text :
         {"Os femoris sinistrum", "F\xC3\xA9mur gauche", "Latin", "Italiano",
          "10 mm from side to side, 10 mm from front to back, 10 mm from bottom to top",
          "surface area 6.0 cm\xC2\xB2", "volume 1.0 cm\xC2\xB3", "BodyParts3D", "Terminologia Anatomica 2",
          "Z-Anatomy", "CC-BY-SA 4.0", "<a href=\"FMA20394.html\">human body</a>"})
        EXPECT_NE(femur.find(text), std::string::npos) << text << "\n" << femur;
    // An open surface has an area but no volume.
    const std::string gizmo = Page("FMA1");
    // The grid is open, so the page gives its area but no volume line. With no term, it also has
    // no Latin heading.
    EXPECT_NE(gizmo.find("surface area 1.0 cm\xC2\xB2"), std::string::npos) << gizmo;
    EXPECT_EQ(gizmo.find("volume"), std::string::npos) << gizmo;
    EXPECT_EQ(gizmo.find("Latin"), std::string::npos) << gizmo;
    // The whole: its parts as links, one box around them; no line about the file the data lacks.
    const std::string body = Page("FMA20394");
    EXPECT_NE(body.find("<a href=\"FMA7088.html\">heart</a>"), std::string::npos) << body;
    EXPECT_NE(body.find("70 mm from side to side"), std::string::npos) << body;
    EXPECT_EQ(body.find("FJ9"), std::string::npos) << body;
    // A structure whose only file is missing gets the no-mesh sentence. The missing file's name
    // appears only in the conversion log, never on a page.
    EXPECT_NE(Page("FMA7310").find("The data holds no mesh for this structure"), std::string::npos);
    EXPECT_EQ(Page("FMA7310").find("FJ9"), std::string::npos);
    const std::string log = ReadText((Folder() / BodyParts3DConverter::kLogFile).string());
    // The counts come from the tables: the body lists six files and the left lung one, and FJ9 is
    // missing from each.
    EXPECT_NE(log.find("human body (FMA20394): 1 of its 6 mesh files not in the data: FJ9"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("left lung (FMA7310): 1 of its 1 mesh files not in the data: FJ9"), std::string::npos)
        << log;
}

// Reuses the suite's archive with a separate output folder. A file whose first line is not a terms
// header ends the run with status 1 before any model folder is created.
TEST_F(BodyParts3DTerms, AFileThatIsNoTermsFileStopsTheConversion) {
    TempDir out;
    WriteText((out.Path() / "names.csv").string(), "name;latin\nheart;cor\n");
    std::ostringstream o, e;
    EXPECT_EQ(BodyParts3DConverter::Run(data_->Path().string(), (out.Path() / "model").string(), "", o, e,
                                        (out.Path() / "names.csv").string()),
              1);
    EXPECT_NE(e.str().find("names.csv: line 1: not a terms file"), std::string::npos) << e.str();
    EXPECT_FALSE(fs::exists(out.Path() / "model"));
}

// The "terms" key in the manifest is a path relative to the manifest. Left lung and Heart match
// and Spleen does not, which gives "2 of 3". Index 5 is the sixth column of the header, the one
// holding "Polmone sinistro".
TEST(ManifestTerms, TheTermsKeyNamesTheManifestsStructures) {
    RegisterPlainTypes();
    TempDir dir;
    WriteText((dir.Path() / "cube.obj").string(), ObjText(CubeMesh(5)));
    WriteText((dir.Path() / "TA2.csv").string(), kTerms);
    WriteText((dir.Path() / "model.json").string(),
              R"({"terms": "TA2.csv", "structures": [{"name": "Left lung", "mesh": "cube.obj"},
                  {"name": "Heart", "mesh": "cube.obj"}, {"name": "Spleen", "mesh": "cube.obj"}]})");
    std::ostringstream out, err;
    ASSERT_EQ(
        ManifestBuilder::Run((dir.Path() / "model.json").string(), (dir.Path() / "out").string(), out, err),
        0)
        << err.str();
    EXPECT_NE(out.str().find("names in other languages for 2 of 3 structures\n"), std::string::npos)
        << out.str();
    const StructureNamesReadResult read =
        ReadStructureNamesFile((dir.Path() / "out" / data_files::kNames).string());
    ASSERT_NE(read.names.Find("Left lung"), nullptr);
    EXPECT_EQ((*read.names.Find("Left lung"))[5], "Polmone sinistro");
    EXPECT_EQ(ReadText((dir.Path() / "out" / "TermsUnmatched.txt").string()).find("Spleen") !=
                  std::string::npos,
              true);
}

// The measures a page gives, against the formulas: a closed cube and a fine sphere.
TEST(MeshMeasures, VolumeAndAreaOfClosedSurfacesMatchTheirFormulas) {
    // CubeMesh(5) has a volume of 1000 and an area of 600, that is, a cube with 10-unit edges.
    const SourceMesh cube = CubeMesh(5);
    EXPECT_TRUE(EnclosesVolume(cube));
    EXPECT_NEAR(SignedVolume(cube), 1000.0, 1e-6);
    EXPECT_NEAR(SurfaceArea(cube), 600.0, 1e-6);

    // For radius 20, the expected volume is 4/3·π·20³ and the area is 4·π·20². The 64-step
    // approximation is allowed a 1% error on each.
    const MeshData data = SphereMesh(64, 20.0f, {3, -4, 5}, false);
    SourceMesh sphere;
    sphere.positions = data.positions;
    for (const Triangle& t : data.triangles)
        sphere.triangles.push_back({t.a, t.b, t.c});
    const double pi = std::acos(-1.0);
    EXPECT_TRUE(EnclosesVolume(sphere));
    EXPECT_NEAR(SignedVolume(sphere), 4.0 / 3.0 * pi * 8000.0, 4.0 / 3.0 * pi * 8000.0 * 0.01);
    EXPECT_NEAR(SurfaceArea(sphere), 4.0 * pi * 400.0, 4.0 * pi * 400.0 * 0.01);

    // Each corner its own copy, as OBJ files are often imported: still closed.
    SourceMesh split;
    // Every triangle gets three new positions, so no two triangles share an index. EnclosesVolume
    // must still see the surface as closed, so it cannot rely on shared indices alone.
    for (const IndexTriangle& t : cube.triangles) {
        const auto base = static_cast<std::uint32_t>(split.positions.size());
        for (const std::uint32_t i : {t.a, t.b, t.c})
            split.positions.push_back(cube.positions[i]);
        split.triangles.push_back({base, base + 1, base + 2});
    }
    EXPECT_TRUE(EnclosesVolume(split));
    // A missing face, a face turned over, a face twice: no volume.
    SourceMesh open = cube;
    // Each variant breaks closure in one way: a triangle is removed, one triangle's winding is
    // reversed, or a triangle is added again in both windings. An empty mesh also encloses
    // nothing.
    open.triangles.pop_back();
    EXPECT_FALSE(EnclosesVolume(open));
    SourceMesh flipped = cube;
    std::swap(flipped.triangles[0].b, flipped.triangles[0].c);
    EXPECT_FALSE(EnclosesVolume(flipped));
    SourceMesh doubled = cube;
    doubled.triangles.push_back(cube.triangles[0]);
    doubled.triangles.push_back({cube.triangles[0].a, cube.triangles[0].c, cube.triangles[0].b});
    EXPECT_FALSE(EnclosesVolume(doubled));
    EXPECT_FALSE(EnclosesVolume(SourceMesh{}));
}

// Returns an empty path when the variable is unset or set to an empty string, and the test that
// uses it then skips.
fs::path SharedData() {
    const char* dir = std::getenv("TORSANEL_SHARED_DATA");
    return dir && *dir ? fs::path(dir) : fs::path();
}

// What a first-year student names, as BodyParts3D names it. Its part-of tables have neither the spleen
// nor the coccyx, so those two cannot be checked here.
std::vector<std::string> StudentNamed() {
    // Thirty names are listed directly here, and the rest are built below.
    std::vector<std::string> names = {
        "heart", "liver", "stomach", "left kidney", "right kidney", "left lung", "right lung",
        "upper lobe of left lung", "lower lobe of left lung", "upper lobe of right lung",
        "middle lobe of lung", "lower lobe of right lung", "pancreas", "urinary bladder", "brain",
        "gallbladder", "esophagus", "trachea",
        // The skeleton: skull, spine, thorax.
        "frontal bone", "occipital bone", "sphenoid bone", "ethmoid", "mandible", "hyoid bone", "skull",
        "atlas", "axis", "sacrum", "sternum", "manubrium"};
    // Each side adds 32 bones, the navicular bone of the foot, 12 ribs, 10 metacarpal and
    // metatarsal bones and 28 phalanges, which is 83 names per side.
    for (const char* side : {"left ", "right "}) {
        for (const char* bone : {"parietal bone",
                                 "temporal bone",
                                 "maxilla",
                                 "zygomatic bone",
                                 "nasal bone",
                                 "lacrimal bone",
                                 "palatine bone",
                                 "inferior nasal concha",
                                 "clavicle",
                                 "scapula",
                                 "humerus",
                                 "radius",
                                 "ulna",
                                 "scaphoid",
                                 "lunate",
                                 "triquetral",
                                 "pisiform",
                                 "trapezium",
                                 "trapezoid",
                                 "capitate",
                                 "hamate",
                                 "hip bone",
                                 "femur",
                                 "patella",
                                 "tibia",
                                 "fibula",
                                 "talus",
                                 "calcaneus",
                                 "cuboid bone",
                                 "medial cuneiform bone",
                                 "intermediate cuneiform bone",
                                 "lateral cuneiform bone"})
            names.push_back(side + std::string(bone));
        names.push_back(std::string("navicular bone of ") + side + "foot");
        for (const char* n : {"first", "second", "third", "fourth", "fifth", "sixth", "seventh", "eighth",
                              "ninth", "tenth", "eleventh", "twelfth"})
            names.push_back(side + std::string(n) + " rib");
        for (const char* n : {"first", "second", "third", "fourth", "fifth"}) {
            names.push_back(side + std::string(n) + " metacarpal bone");
            names.push_back(side + std::string(n) + " metatarsal bone");
        }
        for (const char* finger : {"thumb", "index finger", "middle finger", "ring finger", "little finger",
                                   "big toe", "second toe", "third toe", "fourth toe", "little toe"}) {
            const std::string f = finger;
            for (const char* phalanx : {"proximal", "middle", "distal"}) {
                // The thumb and the big toe have no middle phalanx, so ten digits with three
                // phalanges each, less these two, gives 28.
                if (std::string(phalanx) == "middle" && (f == "thumb" || f == "big toe"))
                    continue;
                names.push_back(std::string(phalanx) + " phalanx of " + side + f);
            }
        }
    }
    const char* ordinals[] = {"first",   "second", "third", "fourth", "fifth",    "sixth",
                              "seventh", "eighth", "ninth", "tenth",  "eleventh", "twelfth"};
    // Cervical vertebrae start at index 2, the third, because atlas and axis are already listed by
    // name. This adds 5 cervical, 12 thoracic and 5 lumbar vertebrae.
    for (int i = 2; i < 7; ++i)
        names.push_back(std::string(ordinals[i]) + " cervical vertebra");
    for (int i = 0; i < 12; ++i)
        names.push_back(std::string(ordinals[i]) + " thoracic vertebra");
    for (int i = 0; i < 5; ++i)
        names.push_back(std::string(ordinals[i]) + " lumbar vertebra");
    return names;
}

TEST(RealTerms, NameMostStructuresAndEveryOneAStudentNames) {
    const fs::path data = SharedData();
    // Skips instead of failing when the shared data is absent, so the test passes on a machine
    // without the real archive.
    if (data.empty() || !fs::exists(data / "ta2/TA2.csv") || !fs::exists(data / "bodyparts3d"))
        GTEST_SKIP() << "TA2 terms or BodyParts3D tables not found: set TORSANEL_SHARED_DATA to the shared "
                        "data folder";
    TermsReadResult terms = ReadTermsFile((data / "ta2/TA2.csv").string());
    ASSERT_EQ(terms.refused, "");
    const TermMatcher matcher(std::move(terms.terms));
    BodyParts3DTables tables;
    std::string error;
    ASSERT_TRUE(tables.Read((data / "bodyparts3d").string(), error)) << error;
    std::set<std::string> named, all;
    for (const auto& c : tables.Concepts()) {
        all.insert(c.name);
        if (matcher.Match(c.name))
            named.insert(c.name);
    }
    // At least 60% of all concept names in the real tables must match a term.
    EXPECT_GE(static_cast<double>(named.size()), 0.60 * static_cast<double>(all.size()))
        << named.size() << " of " << all.size();
    std::vector<std::string> missed, absent;
    // Names the tables do not hold are kept apart from names that are in the tables but match no
    // term, so a failure shows which of the two went wrong.
    for (const std::string& name : StudentNamed()) {
        if (!all.contains(name))
            absent.push_back(name);
        else if (!named.contains(name))
            missed.push_back(name);
    }
    // The streamed message is evaluated only on failure, so front() is called only when the vector
    // is not empty.
    EXPECT_TRUE(absent.empty()) << "not in the tables: " << absent.front();
    EXPECT_TRUE(missed.empty()) << missed.size() << " unnamed, the first: " << missed.front();
    // A few by their exact names.
    const struct {
        const char* structure;
        std::size_t language;
        const char* name;
    } cases[] = {
        {"left lung", kLatin, "Pulmo sinister"},
        {"right lung", kLatin, "Pulmo dexter"},
        {"liver", 2, "Foie"},
        {"liver", 3, "H\xC3\xADgado"},
        {"left femur", kLatin, "Os femoris sinistrum"},
        {"lower lobe of left lung", kLatin, "Lobus inferior pulmonis sinistri"},
        {"left kidney", kLatin, "Ren sinister"},
    };
    for (const auto& c : cases) {
        const std::optional<LanguageNames> names = matcher.Match(c.structure);
        ASSERT_TRUE(names) << c.structure;
        EXPECT_EQ((*names)[c.language], c.name) << c.structure;
    }
}

} // namespace
} // namespace torsanel::test
