/*
 * Produces the HTML for each structure's page, given the structure's key, plus the intro for the
 * start page. Html composes two families of keys from rules and ordinal words:
 * vertebra-<region><n> for C1–C7, T1–T12 and L1–L5, and rib-<k> for 1 to 12. Every other key is
 * looked up in a fixed table of titles and bodies. All bodies are plain text with blank lines
 * between paragraphs. Paragraphs turns them into escaped <p> elements, and HtmlPage::Document
 * wraps the result with the title. PathOf maps any key to a path under Pages/, whether or not Html
 * has a page for it.
 */
#include "SamplePages.h"

#include "HtmlPage.h"

#include <charconv>
#include <map>
#include <string_view>

namespace torsanel::sample {

namespace {

// Both pointers refer to string literals in the table below, so they stay valid for the whole
// program.
struct Text {
    const char* title;
    // A single newline inside a paragraph is kept as text. Only a blank line, two newlines in a
    // row, starts a new paragraph in Paragraphs.
    const char* body; // paragraphs separated by blank lines, plain text
};

// clang-format off
const std::map<std::string, Text>& Texts() {
    // A function-local static, built on the first call; every later call returns the same map. Its
    // keys match the page keys the sample builders pass, such as "hip-bone" or "kidney". Vertebra
    // and rib keys are absent because Html composes those pages itself.
    static const std::map<std::string, Text> texts{
{"skin", {"Skin", "The skin is the body's largest organ, about 1.5 to 2 square metres in an adult. It has two main layers: the epidermis, a self-renewing sheet of cells on the surface, and the dermis beneath it, which holds blood vessels, nerves, sweat glands and hair follicles.\n\nIt guards against injury, infection and loss of water, helps to control body temperature and carries the receptors for touch, pressure, pain and temperature. In this model the skin is drawn translucent, so that the structures beneath it show through, and clicks pass through it."}},
{"skull", {"Skull", "The skull protects the brain and shapes the face. It is made of 22 bones: eight form the cranium round the brain and fourteen form the face. Except for the mandible, they are joined by immovable joints called sutures.\n\nThe orbits hold the eyes and the nasal cavity opens at the front. Openings in the base of the skull let nerves and vessels through; the largest, the foramen magnum, is where the spinal cord joins the brainstem."}},
{"mandible", {"Mandible", "The mandible, or lower jaw, is the largest and strongest bone of the face and the only bone of the skull that moves. Its horseshoe-shaped body carries the lower teeth.\n\nOn each side a branch, the ramus, rises to the condylar process, which forms the temporomandibular joint with the temporal bone just in front of the ear. The muscles of chewing attach to the ramus and to the coronoid process in front of it."}},
{"sacrum", {"Sacrum", "The sacrum is the triangular bone at the base of the spine, formed when the five sacral vertebrae fuse in early adulthood. It is wedged between the two hip bones, with which it forms the sacroiliac joints, and so passes the weight of the upper body to the pelvis.\n\nFour pairs of openings on its front and back let the sacral nerves out. It belongs both to the vertebral column and to the pelvis, so it stands in both folders of the structure list."}},
{"coccyx", {"Coccyx", "The coccyx, or tailbone, is the small bone at the lower end of the vertebral column, made of three to five tiny fused vertebrae. It hangs from the tip of the sacrum and anchors muscles and ligaments of the pelvic floor, and it takes some weight when one leans back in a seat."}},
{"costal-cartilages", {"Costal cartilages", "The costal cartilages are bars of hyaline cartilage that continue the ribs at the front of the chest. Those of the first seven ribs reach the sternum; those of the eighth to tenth join the cartilage above and together form the curved lower edge of the chest, the costal margin.\n\nTheir elasticity lets the chest wall rise and fall in breathing."}},
{"sternum", {"Sternum", "The sternum, or breastbone, is the flat bone in the middle of the front of the chest. It has three parts: the manubrium at the top, which joins the clavicles and the first ribs; the long body; and the small xiphoid process at the lower end.\n\nThe manubrium and the body meet at a slight angle, the sternal angle, level with the second ribs: a landmark for counting ribs. The sternum shields the heart and the great vessels behind it."}},
{"clavicle", {"Clavicle", "The clavicle, or collarbone, is an S-shaped bone that lies almost level at the root of the neck. Its inner end joins the sternum and its outer end the acromion of the scapula.\n\nIt is a strut that holds the shoulder away from the trunk and the only bony link between the arm and the rest of the skeleton. It is one of the most often broken bones, usually by a fall on the outstretched hand."}},
{"scapula", {"Scapula", "The scapula, or shoulder blade, is a flat, triangular bone on the back of the chest, over the second to seventh ribs. It is held only by muscles, so it slides and turns as the arm moves.\n\nA ridge, the spine of the scapula, crosses its back and ends in the acromion at the top of the shoulder. Its shallow glenoid cavity forms the shoulder joint with the head of the humerus, and the hooked coracoid process points forward below the clavicle."}},
{"humerus", {"Humerus", "The humerus is the bone of the upper arm and the longest bone of the upper limb. Its rounded head forms the shoulder joint with the glenoid cavity of the scapula.\n\nAt its lower end the trochlea and the capitulum form the elbow joint with the ulna and the radius, and the medial and lateral epicondyles anchor the muscles of the forearm. The ulnar nerve runs behind the medial epicondyle, which is why a knock there tingles: the 'funny bone'."}},
{"radius", {"Radius", "The radius is the outer bone of the forearm, on the side of the thumb. Its small, disc-shaped head turns against the humerus and the ulna at the elbow, and its broad lower end forms most of the wrist joint with the carpal bones.\n\nWhen the radius turns about the ulna, the palm turns down (pronation) or up (supination). A break near its lower end, from a fall on the hand, is one of the most common fractures."}},
{"ulna", {"Ulna", "The ulna is the inner bone of the forearm, on the side of the little finger. Its upper end grips the trochlea of the humerus in the hinge of the elbow; the olecranon behind it is the point of the elbow.\n\nAt the wrist its small head lies beside the radius and is kept apart from the carpal bones by a disc of cartilage."}},
{"carpal-bones", {"Carpal bones", "The wrist holds eight carpal bones in two rows. The row next to the forearm has, from the thumb side, the scaphoid, lunate, triquetrum and pisiform; the row next to the hand has the trapezium, trapezoid, capitate and hamate.\n\nTogether they make a flexible bridge between the forearm and the hand. The scaphoid is the carpal bone most often broken. In this model the carpal bones are simplified to rounded blocks."}},
{"metacarpal-bones", {"Metacarpal bones", "The five metacarpal bones form the palm. They are numbered from the thumb (first) to the little finger (fifth); their bases join the carpal bones and their rounded heads form the knuckles.\n\nThe first metacarpal is short and very mobile, which lets the thumb reach across to the fingers."}},
{"hand-phalanges", {"Phalanges of the hand", "The fourteen phalanges are the bones of the fingers. The thumb has two, proximal and distal; each finger has three: proximal, middle and distal.\n\nThe joints between them are hinges that only bend and straighten the fingers."}},
{"hip-bone", {"Hip bone", "The hip bone forms one side of the pelvis. It is made of three bones that fuse in the teens: the ilium, the broad blade above whose upper edge, the iliac crest, can be felt at the waist; the ischium below and behind, with the tuberosity one sits on; and the pubis in front.\n\nThe three meet in the acetabulum, the deep socket of the hip joint. Behind, the hip bones join the sacrum at the sacroiliac joints; in front, they meet each other at the pubic symphysis."}},
{"femur", {"Femur", "The femur, or thigh bone, is the longest and strongest bone of the body, about a quarter of a person's height. Its ball-shaped head fits into the acetabulum of the hip bone, and its neck sets the shaft away from the hip.\n\nThe greater and lesser trochanters near the top anchor the hip muscles. At the knee its two condyles rest on the tibia, and the patella glides in the groove between them."}},
{"patella", {"Patella", "The patella, or kneecap, is the flat, triangular bone in front of the knee. It lies within the tendon of the quadriceps muscle, which makes it the largest sesamoid bone of the body.\n\nIt shields the front of the knee joint and gives the quadriceps more leverage when it straightens the knee."}},
{"tibia", {"Tibia", "The tibia, or shinbone, is the larger, inner bone of the leg and carries the weight of the body from the knee to the ankle. Its broad upper end has two condyles that form the knee joint with the femur, and its front edge can be felt all along the shin.\n\nAt the ankle its lower end, with the medial malleolus (the bump on the inside of the ankle), forms the joint with the talus."}},
{"fibula", {"Fibula", "The fibula is the slender, outer bone of the leg. It carries little weight, but it anchors muscles and steadies the ankle.\n\nIts lower end, the lateral malleolus, is the bump on the outside of the ankle and forms the outer wall of the ankle joint. Its head lies just below the knee beside the tibia and takes no part in the knee joint."}},
{"tarsal-bones", {"Tarsal bones", "The seven tarsal bones make up the back half of the foot: the talus, which forms the ankle joint with the tibia and fibula; the calcaneus, the heel bone and largest bone of the foot; the navicular; the cuboid; and the three cuneiforms.\n\nThey pass the weight of the body from the leg to the heel and to the front of the foot. In this model they are simplified to rounded blocks."}},
{"metatarsal-bones", {"Metatarsal bones", "The five metatarsal bones lie between the tarsal bones and the toes and, with them, form the arches of the foot. They are numbered from the big toe (first) to the little toe (fifth).\n\nThe first is the shortest and thickest and takes most of the weight in walking. Their heads form the ball of the foot."}},
{"foot-phalanges", {"Phalanges of the foot", "The fourteen phalanges of the foot are the bones of the toes: two in the big toe and three in each of the others. They are shorter than those of the fingers.\n\nThe toes help to keep balance and push the body off the ground in walking."}},
{"brain", {"Brain", "The brain lies within the cranium and, with the spinal cord, forms the central nervous system. An adult brain weighs about 1.3 to 1.4 kg.\n\nThe cerebrum, its largest part, is divided into two hemispheres by a deep cleft; its folded surface, the cerebral cortex, handles perception, movement, language and thought. The cerebellum at the back, below the cerebrum, coordinates movement and balance. The brainstem joins the brain to the spinal cord and controls breathing and heart rate."}},
{"spinal-cord", {"Spinal cord", "The spinal cord runs down the vertebral canal from the brainstem to about the first or second lumbar vertebra, where it ends in a tapering cone. In adults it is about 45 cm long.\n\nIt carries signals between the brain and the body and handles many reflexes by itself. Thirty-one pairs of spinal nerves leave it through the openings between the vertebrae."}},
{"heart", {"Heart", "The heart is a muscular pump about the size of a fist. It lies in the middle of the chest, behind the sternum and between the lungs, with its apex pointing down, forward and to the left.\n\nIt has four chambers: the right atrium and ventricle pump blood through the lungs, and the left atrium and ventricle pump it round the body. Four valves keep the blood flowing one way. At rest it beats about 60 to 100 times a minute."}},
{"aorta", {"Aorta", "The aorta is the largest artery of the body. It leaves the left ventricle of the heart, rises as the ascending aorta, arches backward and to the left, and runs down in front of the spine through the chest and the abdomen.\n\nAt about the fourth lumbar vertebra it divides into the two common iliac arteries. Its branches carry oxygen-rich blood to every part of the body."}},
{"trachea", {"Trachea and main bronchi", "The trachea, or windpipe, carries air from the larynx down into the chest. It is about 10 to 12 cm long and is held open by 16 to 20 C-shaped rings of cartilage.\n\nBehind the upper sternum it divides into the right and left main bronchi, one to each lung. The right main bronchus is wider, shorter and steeper than the left, so inhaled objects more often lodge in it."}},
{"left-lung", {"Left lung", "The lungs fill most of the chest on both sides of the heart. There, oxygen passes from the air in the tiny air sacs, the alveoli, into the blood, and carbon dioxide passes out.\n\nThe left lung is a little smaller than the right, to make room for the heart: its front edge has a hollow, the cardiac notch, and it has only two lobes, upper and lower, divided by the oblique fissure."}},
{"right-lung", {"Right lung", "The lungs fill most of the chest on both sides of the heart. There, oxygen passes from the air in the tiny air sacs, the alveoli, into the blood, and carbon dioxide passes out.\n\nThe right lung is the larger of the two and has three lobes, upper, middle and lower, divided by the horizontal and oblique fissures. It is a little shorter than the left, because the liver raises the diaphragm on the right side."}},
{"oesophagus", {"Oesophagus", "The oesophagus is the muscular tube, about 25 cm long, that carries swallowed food from the pharynx to the stomach. It runs down behind the trachea and the heart, in front of the spine, and passes through the diaphragm just before it joins the stomach.\n\nWaves of muscle contraction, called peristalsis, push the food along, so one can swallow even upside down."}},
{"stomach", {"Stomach", "The stomach is the J-shaped widening of the digestive tract in the upper left abdomen, under the diaphragm. It stores food and mixes it with acid and enzymes that begin the digestion of proteins.\n\nIts parts are the cardia, where the oesophagus enters; the dome-shaped fundus; the body; and the pyloric part, which empties into the duodenum through a ring of muscle, the pyloric sphincter. It can stretch to hold more than a litre."}},
{"liver", {"Liver", "The liver is the largest internal organ, about 1.5 kg in an adult. It lies in the upper right abdomen under the diaphragm, sheltered by the lower ribs, and its thin left lobe reaches across in front of the stomach.\n\nIt processes the nutrients absorbed from the intestines, which reach it through the portal vein, stores sugar as glycogen, makes bile and many proteins of the blood, and breaks down drugs and toxins."}},
{"small-intestine", {"Small intestine", "The small intestine is the longest part of the digestive tract, about 6 to 7 metres long, coiled in the middle and lower abdomen. It has three parts: the duodenum, the jejunum and the ileum.\n\nMost digestion and nearly all absorption of nutrients happen here, through a lining folded into millions of tiny, finger-like villi. In this model its coils are simplified to one winding tube."}},
{"large-intestine", {"Large intestine", "The large intestine, about 1.5 metres long, frames the coils of the small intestine. It begins at the caecum in the lower right abdomen, where the appendix hangs, and goes on as the ascending, transverse, descending and sigmoid colon to the rectum and the anal canal.\n\nIt absorbs water and salts and forms the stool. The pouches along the colon, the haustra, give it its bulging look."}},
{"spleen", {"Spleen", "The spleen lies in the upper left abdomen, behind the stomach and under the ninth to eleventh ribs. It is about the size of a fist.\n\nIt filters the blood: it removes worn-out red blood cells and holds white blood cells that fight infection. One can live without it, but with a greater risk of some infections."}},
{"kidney", {"Kidney", "The kidneys are two bean-shaped organs, each about 11 cm long, on the back wall of the abdomen on both sides of the spine, from about the twelfth thoracic to the third lumbar vertebra. The right kidney lies a little lower than the left, below the liver.\n\nEach filters the blood through about a million tiny units, the nephrons, and makes urine, which drains through the ureter to the bladder. The kidneys also keep the body's water, salt and acid in balance and help to control blood pressure."}},
{"bladder", {"Urinary bladder", "The urinary bladder is a hollow, muscular organ in the pelvis, behind the pubic symphysis. It stores the urine that the two ureters bring from the kidneys and empties it through the urethra.\n\nIts wall stretches as it fills; the urge to empty it usually starts at about 200 to 300 ml."}},
{"sternocleidomastoid", {"Sternocleidomastoid", "The sternocleidomastoid runs on each side of the neck from the sternum and the clavicle up to the mastoid process behind the ear.\n\nOne muscle alone turns the head to the other side and tilts it toward its own shoulder; both together bend the neck forward. It divides the side of the neck into a front and a back triangle, landmarks in examining the neck."}},
{"pectoralis-major", {"Pectoralis major", "The pectoralis major is the large, fan-shaped muscle of the upper chest. It arises from the clavicle, the sternum and the upper costal cartilages and inserts on the upper humerus.\n\nIt draws the arm forward and across the chest and turns it inward, as in pushing or hugging."}},
{"rectus-abdominis", {"Rectus abdominis", "The rectus abdominis is the pair of long strap muscles down the front of the abdomen, from the pubis to the xiphoid process and the fifth to seventh costal cartilages. Bands of tendon cross each strap, which gives a lean abdomen its 'six-pack' look.\n\nIt bends the trunk forward and supports the abdominal wall."}},
{"gluteus-maximus", {"Gluteus maximus", "The gluteus maximus is the largest muscle of the buttock and one of the strongest of the body. It runs from the back of the ilium, the sacrum and the coccyx to the femur and to the iliotibial tract on the outside of the thigh.\n\nIt straightens the hip, as in climbing stairs or rising from a chair."}},
{"deltoid", {"Deltoid", "The deltoid is the thick, triangular muscle that gives the shoulder its rounded shape. It arises from the clavicle, the acromion and the spine of the scapula and inserts on the outside of the humerus, half way down.\n\nIt lifts the arm away from the body; its front and back parts also swing the arm forward and back."}},
{"biceps-brachii", {"Biceps brachii", "The biceps brachii lies on the front of the upper arm. Its two heads arise from the scapula and join in one belly, which inserts by a strong tendon on the radius.\n\nIt bends the elbow and, above all, turns the forearm so that the palm faces up, as in turning a screwdriver."}},
{"quadriceps-femoris", {"Quadriceps femoris", "The quadriceps femoris is the great muscle on the front of the thigh, made of four parts: the rectus femoris and the vastus lateralis, medialis and intermedius.\n\nThey join in the quadriceps tendon, which holds the patella and goes on to the tibia as the patellar ligament. It straightens the knee; the rectus femoris also bends the hip."}},
{"gastrocnemius", {"Gastrocnemius", "The gastrocnemius forms the bulge of the calf. Its two heads arise from the femur just above the knee; below, it joins the soleus in the Achilles tendon, which inserts on the heel bone.\n\nIt points the foot down, as in standing on tiptoe, and helps to bend the knee."}},
    };
    // The reference stays valid for the rest of the program, since it refers to the static map.
    return texts;
}
// clang-format on

const char* const kOrdinal[] = {"first",   "second", "third", "fourth", "fifth",    "sixth",
                                "seventh", "eighth", "ninth", "tenth",  "eleventh", "twelfth"};

// Each "\n\n" closes one paragraph and opens the next. Every other character, a lone newline
// included, is escaped on its own and copied. An empty text gives "<p></p>\n", and a text with one
// blank line gives two paragraphs joined by "</p>\n<p>".
std::string Paragraphs(const std::string& text) {
    std::string html = "<p>";
    for (std::size_t i = 0; i < text.size(); ++i) {
        // compare clamps the length at the end of the string. At the last character it compares
        // one character, which cannot equal "\n\n", so no extra bounds check is needed.
        if (text.compare(i, 2, "\n\n") == 0) {
            html += "</p>\n<p>";
            // Skips the second newline of the pair. With three newlines in a row, the third is not
            // part of a pair and goes into the new paragraph as text.
            ++i;
        } else {
            // Escaping one character at a time keeps any '<' or '&' in the text apart from the <p>
            // markup added here.
            html += HtmlPage::Escape(std::string(1, text[i]));
        }
    }
    return html + "</p>\n";
}

// n indexes kOrdinal, so it must be 1 to 12. Html only calls this with n inside the region's count
// (7, 12 or 5). 'C' and 'T' have their own cases, and any other region takes the lumbar text.
std::string VertebraText(char region, int n) {
    // The label, such as "C1" or "T7", is only used to pick out the two named vertebrae below.
    std::string label(1, region);
    label += std::to_string(n);
    std::string text;
    // The atlas and the axis return their own texts before any generic cervical text is built.
    if (label == "C1") {
        return "The atlas is the first cervical vertebra. It has no body and no spinous process: it is a "
               "ring of bone whose two thick sides carry the skull, at joints that let the head nod.\n\n"
               "It is named after the Titan of Greek myth who held up the heavens.";
    }
    if (label == "C2") {
        return "The axis is the second cervical vertebra. A peg of bone, the dens, rises from its body into "
               "the ring of the atlas; the atlas and the skull turn round it when the head turns from side "
               "to side.\n\n"
               "Its large spinous process is the first that can be felt below the skull.";
    }
    switch (region) {
    case 'C':
        // For example, region 'C' with n = 3 gives "This is the third of the seven cervical
        // vertebrae", followed by the shared cervical sentence.
        text = "This is the " + std::string(kOrdinal[n - 1]) +
               " of the seven cervical vertebrae, the bones of the neck. Cervical vertebrae have small "
               "bodies and an opening in each transverse process, through which the vertebral artery climbs "
               "to the brain.";
        // Only C7 gets a second paragraph. C3 to C6 end after the first.
        if (n == 7)
            text += "\n\nThe seventh is called the vertebra prominens: its long spinous process makes the "
                    "bump that can be felt at the base of the neck.";
        return text;
    case 'T':
        // The first paragraph ends with "\n\n", so the rib sentence appended next becomes a second
        // paragraph in Paragraphs.
        text = "This is the " + std::string(kOrdinal[n - 1]) +
               " of the twelve thoracic vertebrae, the bones of the spine behind the chest. Each thoracic "
               "vertebra forms joints with ribs, and their long spinous processes slope down over the "
               "vertebra below.\n\n";
        // The thoracic number also names the rib pair that meets the vertebra. T5 says the fifth
        // pair, matching the text of RibText(5).
        text += "The " + std::string(kOrdinal[n - 1]) + " pair of ribs meets it. ";
        // Three bands by number: 1 to 4 upper chest, 5 to 8 behind the heart, 9 to 12 lower chest.
        // For example, T9 takes the third text.
        text += n <= 4   ? "It lies in the upper part of the chest, behind the great vessels."
                : n <= 8 ? "It lies behind the heart."
                         : "It lies at the lower part of the chest, where the spine carries more weight and "
                           "the vertebrae grow larger.";
        return text;
    default:
        // Lumbar ordinals only go to fifth, since Html caps n at 5 for 'L'.
        text = "This is the " + std::string(kOrdinal[n - 1]) +
               " of the five lumbar vertebrae, the bones of the lower back. They are the largest vertebrae: "
               "their heavy bodies carry the weight of the upper body, and they have no joints for ribs.";
        // Only L5 and L1 get a second paragraph. L2 to L4 end after the first.
        if (n == 5)
            text += "\n\nThe fifth rests on the sacrum, at the lumbosacral joint.";
        else if (n == 1)
            text += "\n\nThe spinal cord ends at about the level of the first lumbar vertebra.";
        return text;
    }
}

// k indexes kOrdinal, so it must be 1 to 12, and Html checks that. Every rib page opens with the
// same general paragraph, then one of three classes by number: 1–7 true, 8–10 false, 11–12
// floating.
std::string RibText(int k) {
    std::string text = "There are twelve pairs of ribs. Each rib is a curved, flat bone that runs from the "
                       "spine round the side of the chest toward the front; together they shield the heart "
                       "and lungs and move with every breath.\n\n";
    if (k <= 7) {
        text += "The " + std::string(kOrdinal[k - 1]) +
                " rib is a true rib: like the first seven, it reaches the sternum through its own costal "
                "cartilage.";
        // The first rib is the only one with an extra sentence, added to the true-rib paragraph.
        if (k == 1)
            text += " The first rib is the shortest and most curved; it lies almost flat below the clavicle, "
                    "and the subclavian artery and vein cross over it.";
    } else if (k <= 10) {
        text += "The " + std::string(kOrdinal[k - 1]) +
                " rib is a false rib: like the eighth to tenth, its cartilage joins the cartilage of the rib "
                "above instead of the sternum.";
    } else {
        text += "The " + std::string(kOrdinal[k - 1]) +
                " rib is a floating rib: the last two pairs end free in the muscles of the flank, with no "
                "joint at the front.";
    }
    return text;
}

// The whole text as a number, or 0.
int Number(std::string_view text) {
    // std::from_chars accepts digits with an optional leading minus sign, but no spaces or '+'.
    // The result is 0 when nothing parses (empty text), when characters are left over ("7a") or
    // when the value overflows int. "-3" comes back as -3 and "07" as 7, so callers must
    // range-check the result.
    int n = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), n);
    // Both conditions matter. The error code alone would accept "12x" as 12, because from_chars
    // stops at the first character that is not a digit.
    return problem == std::errc() && end == text.data() + text.size() ? n : 0;
}

} // namespace

// The key is not checked; an unknown key gets a path just the same.
std::string SamplePages::PathOf(const std::string& key) {
    return "Pages/" + key + ".html";
}

// Returns false, with html left unchanged, for any key that has no page. "vertebra-" is 9
// characters, so the size check guarantees a region letter at index 9 and at least one character
// for the number from index 10.
bool SamplePages::Html(const std::string& key, std::string& html) {
    if (key.starts_with("vertebra-") && key.size() >= 11) {
        const char region = key[9];
        const int n = Number(key.substr(10));
        // An unknown region letter gives a count of 0, so no n passes. For example, "vertebra-T12"
        // gives region 'T', n = 12 and count 12, and is accepted; "vertebra-C8" fails because 8 >
        // 7.
        const int count = region == 'C' ? 7 : region == 'T' ? 12 : region == 'L' ? 5 : 0;
        if (n < 1 || n > count)
            return false;
        // The "Lumbar" fallback is only reached for 'L', the one region left after the check.
        const char* const regionName = region == 'C' ? "Cervical" : region == 'T' ? "Thoracic" : "Lumbar";
        // Generic titles reuse the key's tail, as in "Thoracic vertebra T12". A number written
        // with a leading zero keeps that zero in the title ("C07").
        std::string title = key == "vertebra-C1"   ? "Atlas (C1)"
                            : key == "vertebra-C2" ? "Axis (C2)"
                                                   : std::string(regionName) + " vertebra " + key.substr(9);
        // The title goes to HtmlPage::Document as is; only the body passes through Paragraphs and
        // its escaping.
        html = HtmlPage::Document(title, Paragraphs(VertebraText(region, n)));
        return true;
    }
    // A "vertebra-" key shorter than 11 characters also reaches this point, fails the prefix test,
    // and then fails the table lookup. "rib-" alone parses as 0 and is rejected.
    if (key.starts_with("rib-")) {
        const int k = Number(key.substr(4));
        if (k < 1 || k > 12)
            return false;
        // For example, "rib-11" gives the title "Rib 11" and the floating-rib text.
        html = HtmlPage::Document("Rib " + std::to_string(k), Paragraphs(RibText(k)));
        return true;
    }
    // Both calls to Texts() return the same static map, so the iterator and end() belong to one
    // container.
    const auto it = Texts().find(key);
    if (it == Texts().end())
        return false;
    html = HtmlPage::Document(it->second.title, Paragraphs(it->second.body));
    return true;
}

// Returns a fragment of two paragraphs, not a whole document as Html does, so the caller can place
// it in a page of its own.
std::string SamplePages::StartIntro() {
    return Paragraphs(
        "This is Torsanel's sample body: a simplified figure about 1.7 m tall, made by the program's own "
        "model builder from simple shapes. It holds a translucent skin, a skeleton of named bones and groups "
        "of bones, the major organs and a few muscle groups. The muscles start hidden: set their check boxes "
        "in the structure list to show them.\n\n"
        "Every structure has a page like this one: click a structure to read it. The shapes are simplified "
        "for learning one's way round the body; they are not for clinical use.");
}

} // namespace torsanel::sample
