#include "base/decimal_to_extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "x87_oracle.h"

namespace norvek {
namespace {

// 0.digits × 10^exponent and the bits the entry stores for it: the text is
// rounded to a 64-bit significand first, so texts within half an extended
// unit of a midpoint between two doubles (or singles) give the even one.
// Each table holds the bits outright, so a target whose long double is not
// the x87 type checks the same; natively they are also checked against
// strtold.
struct DoubleRow {
  std::string digits;
  std::int64_t exponent;
  std::uint64_t bits;  // of the double; infinity's for a refused text
};

struct SingleRow {
  std::string digits;
  std::int64_t exponent;
  std::uint32_t bits;  // of the single stored from the double
};

constexpr std::uint64_t kRefused = 0x7FF0000000000000;

// The first and last digits: long rows differ only at their end.
void printDecimal(const std::string& digits, std::int64_t exponent, std::ostream* os) {
  if (digits.size() <= 40) {
    *os << "0." << digits;
  } else {
    *os << "0." << digits.substr(0, 24) << "..." << digits.substr(digits.size() - 8) << "("
        << digits.size() << " digits)";
  }
  *os << "e" << exponent;
}
void PrintTo(const DoubleRow& row, std::ostream* os) {
  printDecimal(row.digits, row.exponent, os);
}
void PrintTo(const SingleRow& row, std::ostream* os) {
  printDecimal(row.digits, row.exponent, os);
}

std::uint64_t entryBits(const std::string& digits, std::int64_t exponent) {
  const std::optional<double> value = extendedToDouble(decimalToExtended(digits, exponent));
  return value ? std::bit_cast<std::uint64_t>(*value) : kRefused;
}

// 2^-1075 + 2^-1139, half way between the two smallest extended values
// above half the smallest subnormal; 816 digits.
const std::string kExtendedMidpoint =
    "2470328229206232721016760725983990194857901729795418498448634598019071702827707482231833369423"
    "3814291917678635987646853591783778094109894510422045053093652983000035011244245596806912518270"
    "8046386312625037222288529938557946515093479966772691456951798511040053316879512458882910838761"
    "2715541538039244390993912618530427257702533180166752701050983899728823731327467968806842583999"
    "3259084755074546275723713808116533108750346742435689186765278891894992649371521818336703312186"
    "2043019313097048142912200251836072713308225128924775374879355558304445219079634211075684460860"
    "9358129470236495605086780616363971889567878286455245417403498793652646907077049205027228090642"
    "9019430821541574550865897224636053690540675724106964366156162081717699624605478073369051082768"
    "1180768503075005184982555761497025059725274331867694854736328125";

std::vector<DoubleRow> doubleRows() {
  std::vector<DoubleRow> rows = {
      // just above the midpoint after 1249.574372830507; rounded once it would be
      // 1249.5743728305072.
      {"1249574372830507059034532701957687095273", 4, 0x4093864C28642AF4},
      // just below the midpoint after 1249.574372830507.
      {"1249574372830507058979021550726429268252", 4, 0x4093864C28642AF4},
      // above it by more than half an extended unit.
      {"124957437283050705909", 4, 0x4093864C28642AF5},
      // below it by more than half an extended unit.
      {"1249574372830507058924", 4, 0x4093864C28642AF4},
      // the midpoint itself.
      {"12495743728305070590067771263420581817626953125", 4, 0x4093864C28642AF4},
      // just above the midpoint after 1.0; rounded once it would be 1.0000000000000002.
      {"1000000000000000111049407516827791653213", 1, 0x3FF0000000000000},
      // just below the midpoint after 1.0.
      {"1000000000000000110995197408203516431513", 1, 0x3FF0000000000000},
      // above it by more than half an extended unit.
      {"1000000000000000111104", 1, 0x3FF0000000000001},
      // below it by more than half an extended unit.
      {"1000000000000000110941", 1, 0x3FF0000000000000},
      // the midpoint itself.
      {"100000000000000011102230246251565404236316680908203125", 1, 0x3FF0000000000000},
      // just above the midpoint after 0.1; rounded once it would be 0.10000000000000002.
      {"100000000000000012491703092927519680444", 0, 0x3FB999999999999A},
      // just below the midpoint after 0.1.
      {"1000000000000000124883149611385024790877", 0, 0x3FB999999999999A},
      // above it by more than half an extended unit.
      {"1000000000000000124951", 0, 0x3FB999999999999B},
      // below it by more than half an extended unit.
      {"1000000000000000124849", 0, 0x3FB999999999999A},
      // the midpoint itself.
      {"100000000000000012490009027033011079765856266021728515625", 0, 0x3FB999999999999A},
      // just above the midpoint after 3e-05.
      {"3000000000000000245450520772721580021331", -4, 0x3EFF75104D551D6A},
      // just below the midpoint after 3e-05; rounded once it would be 3e-05.
      {"3000000000000000245367802711466277253843", -4, 0x3EFF75104D551D6A},
      // above it by more than half an extended unit.
      {"3000000000000000245533", -4, 0x3EFF75104D551D6A},
      // below it by more than half an extended unit.
      {"3000000000000000245285", -4, 0x3EFF75104D551D69},
      // the midpoint itself.
      {"30000000000000002454091617420939286375869414769113063812255859375", -4, 0x3EFF75104D551D6A},
      // just above the midpoint after 6.02214076e+23.
      {"602214076000000020586496", 24, 0x44DFE185CA57C518},
      // just below the midpoint after 6.02214076e+23; rounded once it would be 6.02214076e+23.
      {"602214076000000020570112", 24, 0x44DFE185CA57C518},
      // above it by more than half an extended unit.
      {"6022140760000000206029", 24, 0x44DFE185CA57C518},
      // below it by more than half an extended unit.
      {"6022140760000000205537", 24, 0x44DFE185CA57C517},
      // the midpoint itself.
      {"602214076000000020578304", 24, 0x44DFE185CA57C518},
      // just above the midpoint after 1e+300; rounded once it would be 1.0000000000000002e+300.
      {"1000000000000000126873757740964640076386", 301, 0x7E37E43C8800759C},
      // just below the midpoint after 1e+300.
      {"1000000000000000126837453617222506700829", 301, 0x7E37E43C8800759C},
      // above it by more than half an extended unit.
      {"100000000000000012691", 301, 0x7E37E43C8800759D},
      // below it by more than half an extended unit.
      {"1000000000000000126801", 301, 0x7E37E43C8800759C},
      // the midpoint itself.
      {"1000000000000000126855605679093573388607593488603187161478864198481525410777501161583404233"
       "1006665413021201686407014076668787127450090830983740544620319923723899162560463070928863722"
       "5616778178719368944494985764345704090815653950118346208808667414690243420580625296099344037"
       "0942179392028053726841274368",
       301, 0x7E37E43C8800759C},
      // the largest double.
      {"1797693134862315708145274237317043567980705675258449965989174768031572607800285387605895586"
       "3276687817154045895351438246423432132688946418276846754670353751698604991057655128207624549"
       "0090389328944075868508455133942304583236903222948165808559332123348274797826204144723168738"
       "177180919299881250404026184124858368",
       309, 0x7FEFFFFFFFFFFFFF},
      // the largest double plus half its unit.
      {"1797693134862315807937289714053034150799341327100378269361737789804449682927647509466490179"
       "7758720709633028641669288791094655554785194040263065748867150582068190890200070838367627385"
       "4845817711531764475730270069855571366959622842914819860834936475292719074168444365510704342"
       "711559699508093042880177904174497792",
       309, 0x7FF0000000000000},
      // within half an extended unit below that; rounded once it would be 1.7976931348623157e+308.
      {"1797693134862315807912926429024534153098", 309, 0x7FF0000000000000},
      // more than half an extended unit below.
      {"1797693134862315807864199858967534157697", 309, 0x7FEFFFFFFFFFFFFF},
      // 1e308.
      {"1", 309, 0x7FE1CCF385EBC8A0},
      // 1e309.
      {"1", 310, 0x7FF0000000000000},
      // 9.99..e308.
      {"9999999999999999999999999999999999999999", 309, 0x7FF0000000000000},
      // half the smallest subnormal.
      {"2470328229206232720882843964341106861825299013071623822127928412503377536351043759326499181"
       "8081799618989828234772285886546332835517796989819938739800539093906315035659515570226392290"
       "8583924491051844359318028499365361525003193704576782492193656236698636584807570015857692699"
       "0370631192827955855133292783433840935197801553124659726357957462276646527282722005637400648"
       "5499977096599470454020828166226237857393450736339007967761930577506740176324673600968951340"
       "5355374585166611342237666786041621596804619144672918403005300575308490487653917113865916462"
       "3952491262365388187963623937328042389101867234849766823508986338858792562830275599565752445"
       "5507255189313690836254779186948667994968324049705821028513185451396213837722826145437693412"
       "532098591327667236328125",
       -323, 0x0000000000000000},
      // within half an extended unit above it; rounded once it would be 5e-324.
      {"2470328229206232720949802345162548528342", -323, 0x0000000000000000},
      // more than half an extended unit above it.
      {"2470328229206232721083719106805431861374", -323, 0x0000000000000001},
      // just below it.
      {"2470328229206232720815885583519665195309", -323, 0x0000000000000000},
      // the smallest subnormal.
      {"49406564584124654", -323, 0x0000000000000001},
      // 1e-324.
      {"1", -323, 0x0000000000000000},
      // 3e-324.
      {"3", -323, 0x0000000000000001},
      // 9e-325.
      {"9", -324, 0x0000000000000000},
      // zero.
      {"", 0, 0x0000000000000000},
      // just above a subnormal midpoint.
      {"6099487430733109211241534643492476978953", -319, 0x000000000000303A},
      // below a subnormal midpoint by more than half an extended unit.
      {"6099487430733109210802716198941076873272", -319, 0x0000000000003039},
      // just below the midpoint under the smallest normal; rounded once it would
      // be 2.225073858507201e-308.
      {"2225073858507201136027254422817454330416", -307, 0x0010000000000000},
      // more than half an extended unit below it.
      {"2225073858507201135966943675034099039379", -307, 0x000FFFFFFFFFFFFF},
  };
  // Only the digits past the 830th tell which side of this midpoint a text
  // is on: the conversion must not drop them.
  const std::int64_t midpointExponent = -323;
  std::string above = kExtendedMidpoint + std::string(84, '0') + "1";
  std::string below = kExtendedMidpoint;
  below.back() = static_cast<char>(below.back() - 1);
  below += std::string(84, '9');
  rows.push_back({kExtendedMidpoint, midpointExponent, 0});  // tie to 2^-1075, then to 0
  rows.push_back({above, midpointExponent, 1});
  rows.push_back({below, midpointExponent, 0});
  return rows;
}

std::vector<SingleRow> singleRows() {
  return {
      // within half an extended unit above the midpoint after 11.800000190734863.
      {"118000006675720214845918404344971008868", 2, 0x413CCCCE},
      // within half a double unit above it.
      {"1180000066757202192846420985006261616945", 2, 0x413CCCCE},
      // on a double midpoint above it after extended rounding.
      {"1180000066757202237277026013462233322571", 2, 0x413CCCCE},
      // more than half a double unit above it.
      {"1180000066757202281664262955018784850836", 2, 0x413CCCCE},
      // within half a double unit below it; rounded once it would be 11.800000190734863.
      {"1180000066757202104028579014993738383055", 2, 0x413CCCCE},
      // the midpoint itself.
      {"11800000667572021484375", 2, 0x413CCCCE},
      // within half an extended unit above the midpoint after 1.0; rounded once it would
      // be 1.0000001192092896.
      {"100000005960464477541773005431213761085", 1, 0x3F800000},
      // within half a double unit above it; rounded once it would be 1.0000001192092896.
      {"1000000059604644830901776231257827021182", 1, 0x3F800000},
      // on a double midpoint above it after extended rounding; rounded once it would
      // be 1.0000001192092896.
      {"1000000059604644886440032516827791653213", 1, 0x3F800000},
      // more than half a double unit above it.
      {"1000000059604644941924078693773481063545", 1, 0x3F800001},
      // within half a double unit below it.
      {"1000000059604644719879473768742172978818", 1, 0x3F800000},
      // the midpoint itself.
      {"1000000059604644775390625", 1, 0x3F800000},
      // within half an extended unit above the midpoint after 1.401298464324817e-45.
      {"210194769648722560642357664591791339191", -44, 0x00000002},
      // within half a double unit above it.
      {"2101947696487225684173285348199145536221", -44, 0x00000002},
      // on a double midpoint above it after extended rounding.
      {"2101947696487225761998958592446456070512", -44, 0x00000002},
      // more than half a double unit above it.
      {"2101947696487225839748667294727688214823", -44, 0x00000002},
      // within half a double unit below it; rounded once it would be 1.401298464324817e-45.
      {"210194769648722552859790340167060285762", -44, 0x00000002},
      // the midpoint itself.
      {"2101947696487225606385594374934874196920392912814773657635602425834686624028790902229957282"
       "543182373046875",
       -44, 0x00000002},
  };
}

class DoubleWindows : public ::testing::TestWithParam<DoubleRow> {};

TEST_P(DoubleWindows, GiveTheBitsOfExtendedThenDouble) {
  const DoubleRow& row = GetParam();
  EXPECT_EQ(entryBits(row.digits, row.exponent), row.bits);
}

TEST_P(DoubleWindows, AgreeWithTheX87Conversion) {
  if (!kLongDoubleIsX87) GTEST_SKIP() << "long double is not the x87 type here";
  const DoubleRow& row = GetParam();
  const std::optional<double> oracle = x87Double(row.digits, row.exponent);
  EXPECT_EQ(oracle ? std::bit_cast<std::uint64_t>(*oracle) : kRefused, row.bits);
}

INSTANTIATE_TEST_SUITE_P(Table, DoubleWindows, ::testing::ValuesIn(doubleRows()));

class SingleWindows : public ::testing::TestWithParam<SingleRow> {};

// A single entry stores the double rounded to a single: three roundings,
// each a tie that the one before may have made.
TEST_P(SingleWindows, GiveTheBitsOfExtendedThenDoubleThenSingle) {
  const SingleRow& row = GetParam();
  const std::optional<double> value = extendedToDouble(decimalToExtended(row.digits, row.exponent));
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(*value)), row.bits);
  if (kLongDoubleIsX87) {
    const std::optional<double> oracle = x87Double(row.digits, row.exponent);
    ASSERT_TRUE(oracle.has_value());
    EXPECT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(*oracle)), row.bits);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, SingleWindows, ::testing::ValuesIn(singleRows()));

// The intermediate itself: significand and exponent, and the carry out of
// the top bit.
TEST(DecimalToExtended, RoundsToA64BitSignificand) {
  const ExtendedValue one = decimalToExtended("1", 1);
  EXPECT_EQ(one.kind, ExtendedValue::Kind::Finite);
  EXPECT_EQ(one.significand, std::uint64_t{1} << 63);
  EXPECT_EQ(one.exponent, -63);
  // 2^64 - 1 needs 64 bits: exact. 2^64 - 1/2 is a tie that carries into
  // 2^64 = 2^63 × 2^1.
  const ExtendedValue full = decimalToExtended("18446744073709551615", 20);
  EXPECT_EQ(full.significand, ~std::uint64_t{0});
  EXPECT_EQ(full.exponent, 0);
  const ExtendedValue carried = decimalToExtended("184467440737095516155", 20);
  EXPECT_EQ(carried.significand, std::uint64_t{1} << 63);
  EXPECT_EQ(carried.exponent, 1);
  EXPECT_EQ(decimalToExtended("", 0).kind, ExtendedValue::Kind::Tiny);
  EXPECT_EQ(decimalToExtended("1", 1'000'000'000).kind, ExtendedValue::Kind::Huge);
  EXPECT_EQ(decimalToExtended("1", -1'000'000'000).kind, ExtendedValue::Kind::Tiny);
}

}  // namespace
}  // namespace norvek
