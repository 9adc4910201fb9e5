#include "interpolation/polynomial_methods.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "interpolation/interpolation_solvers.h"
#include "platform/runtime/vb.h"
#include "platform/runtime/vector_state.h"

namespace kv::interpolation {

namespace {

bool Finite(const std::vector<double>& v) {
  return std::all_of(v.begin(), v.end(), [](double d) { return std::isfinite(d); });
}

MethodResult Failed(Failure f) {
  MethodResult r;
  r.failure = f;
  return r;
}

MethodResult TooManyPairs(int most) {
  MethodResult r = Failed(Failure::kTooManyPairs);
  r.mostPairs = most;
  return r;
}

// The longest number text of a Double: "-1.23456789012345E-100".
constexpr long kNumberText = 22;

// Length of Str(i) without its blank.
long Digits(long i) { return static_cast<long>(Str(static_cast<double>(i)).size()) - 1; }

bool Fits(long longestLine, long listLines) {
  return longestLine <= kMaxLineLength && listLines <= kMaxListLines;
}

// The largest n from 0 to the window's 32,766 pairs for which fits(n) holds;
// fits holds for 0 and, once false, stays false for larger n.
template <typename F>
int MostPairs(F fits) {
  int lo = 0, hi = 32766;
  while (lo < hi) {
    const int mid = lo + (hi - lo + 1) / 2;
    if (fits(mid)) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

// Heading and one line per pair after every result list that reaches it.
void AddDataSet(std::vector<std::string>& list, const ValuePairs& p, const ListTexts& texts) {
  list.insert(list.end(), {"", "", "", "#### " + texts.dataSetHeading + " ####", ""});
  for (int k = 0; k < p.size(); ++k) list.push_back(Space(10) + Str(p.x[k]) + Space(15) + Str(p.y[k]));
}

// Names from index 20 on, ten to a line, each line followed by an empty one;
// the line that runs past the last index closes the block, so a line of ten
// blanks also stands when the names end with a full line or below 20.
void AddNameLines(std::vector<std::string>& list, const std::vector<std::string>& names) {
  std::string line;
  int onLine = 0;
  for (std::size_t k = 20;; ++k) {
    if (k >= names.size()) {
      list.push_back(Space(10) + line);
      list.push_back("");
      break;
    }
    line += "+" + names[k];
    if (++onLine == 10) {
      list.push_back(Space(10) + line);
      list.push_back("");
      line.clear();
      onLine = 0;
    }
  }
}

// The monomial sum of the direct method and least squares; `chainFrom` is the
// unknown count above which the line becomes a chain of sub-equation names,
// `chainHead` what the chain starts with.
MethodResult MonomialResult(const ValuePairs& p, const std::vector<double>& a, const std::string& funName,
                            const std::string& stem, const ListTexts& texts, int chainFrom,
                            const std::string& chainHead) {
  MethodResult r;
  const int m = static_cast<int>(a.size());
  const bool chain = m > chainFrom;
  std::string fun = funName + " = ";
  std::string display;
  std::vector<std::string> names;
  r.list = {"", Space(5) + texts.title};
  for (int k = 0; k < m; ++k) {
    const std::string name = NoBlanks(stem + Str(k));
    names.push_back(name);
    const std::string term = (a[k] < 0 ? " " + Str(a[k]) : " + " + Str(std::fabs(a[k]))) + " * X ^" +
                             Str(k) + "  ";
    r.subEquations.push_back(name + "=" + term);
    if (!chain) {
      fun += term;
    } else {
      fun = k == 0 ? chainHead + name : fun + "+" + name;
      if (k <= 19) display = fun;
    }
  }
  if (chain) {
    fun += "  ' @ ...";
    r.handOverSubEquations = true;
    r.list.insert(r.list.end(), {"", Space(5) + display, ""});
    AddNameLines(r.list, names);
    r.list.insert(r.list.end(), {"", Space(5) + "### " + std::string(46, '.') + " ###"});
    for (const std::string& s : r.subEquations) r.list.insert(r.list.end(), {"", Space(5) + s});
  } else {
    r.list.insert(r.list.end(), {"", Space(5) + fun, ""});
  }
  AddDataSet(r.list, p, texts);
  r.functionLine = fun;
  return r;
}

std::vector<double> SolveSystem(Matrix& a, const std::vector<double>& b, Failure& failure) {
  const SolveResult s = CroutSolve(a, b, true);
  if (s.status == SolveStatus::kOk) return s.x;
  failure = s.status == SolveStatus::kZeroPivot ? Failure::kZeroPivot : Failure::kSolveSilent;
  return {};
}

}  // namespace

std::string NoBlanks(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

std::vector<double> NewtonCoefficients(const ValuePairs& p) {
  const int n = p.size();
  std::vector<double> c(std::max(n, 1), 0.0);
  if (n == 0) return c;
  c[0] = p.y[0];
  const int m = n - 1;
  // Only the previous order of differences is needed: D(i, k) from D(i-1, k)
  // and D(i-1, k+1), formed in the same order as the full table.
  std::vector<double> prev(n + 1, 0.0), cur(n + 1, 0.0);
  for (int i = 1; i <= m; ++i) {
    for (int k = 1; k <= m - i + 1; ++k) {
      if (i == 1)
        cur[k] = (p.y[k - 1] - p.y[k]) / (p.x[k - 1] - p.x[k]);
      else
        cur[k] = (prev[k] - prev[k + 1]) / (p.x[k - 1] - p.x[k - 1 + i]);
      if (k == 1) c[i] = cur[1];
    }
    std::swap(prev, cur);
  }
  return c;
}

int MostNewtonPairs(const std::string& funName, const std::string& stem) {
  const long fun = static_cast<long>(funName.size());
  const long funNb = static_cast<long>(NoBlanks(funName).size());
  const long stemNb = static_cast<long>(NoBlanks(stem).size());
  return MostPairs([&](int n) {
    const long m = n - 1;
    if (m < 3) {
      // fun " = " c(0), then " + " " (" c " * " factors " )", each factor
      // " ( x - " v " ) " and " * " between; listed after six blanks.
      long line = fun + 3 + kNumberText;
      for (long e = 1; e <= m; ++e) line += 3 + 2 + kNumberText + 3 + e * (7 + kNumberText + 3) + (e - 1) * 3 + 2;
      return Fits(line + 6, 6);
    }
    // The last sub-equation, blanks removed: stem m "=" c "*" and m factors
    // "(x-" v ")" with "*" between; listed after five blanks.
    const long sub = stemNb + Digits(m) + 1 + kNumberText + 1 + m * (3 + kNumberText - 1 + 1) + (m - 1);
    // fun=stem0 + stem1 + ... + stem m  ' @, listed after six blanks.
    long line = funNb + 1 + stemNb + 1 + 5;
    for (long i = 1; i <= m; ++i) line += 3 + stemNb + Digits(i);
    return Fits(std::max(sub + 5, line + 6), 6 + 8 + 2 + 3 * (m - 3) + 5 + n);
  });
}

int MostLagrangePairs(const std::string& funName, const std::string& stem) {
  const long fun = static_cast<long>(funName.size());
  const long stemNb = static_cast<long>(NoBlanks(stem).size());
  return MostPairs([&](int n) {
    const long m = n - 1;
    // A term: "(" y ")*(" and m factors "(X-" v ")" with " * " between, then
    // ")/(" d ")"; the sub-equation puts stem k " = " before it.
    const long factors = m * (3 + kNumberText + 1) + (m > 1 ? (m - 1) * 3 : 0);
    const long term = 1 + kNumberText + (m == 0 ? 1 : 3 + factors + 3 + kNumberText + 1);
    const long sub = stemNb + Digits(m) + 3 + term;
    long line = 0;
    if (m > 3) {
      line = fun + 3 + 9;
      for (long k = 0; k <= m; ++k) line += stemNb + Digits(k) + (k > 0 ? 1 : 0);
    } else {
      line = fun + 1 + (m + 1) * term + m * 3;
    }
    return Fits(std::max(sub + 5, line + 6), 6 + (m >= 3 ? 3 * n + 5 : 0));
  });
}

MethodResult Newton(const ValuePairs& p, const std::string& funName, const std::string& stem,
                    const ListTexts& texts) {
  const int n = p.size();
  if (n == 0) return Failed(Failure::kRunError);
  if (const int most = MostNewtonPairs(funName, stem); n > most) return TooManyPairs(most);
  const std::vector<double> c = NewtonCoefficients(p);
  if (!Finite(c)) return Failed(Failure::kRunError);
  const int m = n - 1;

  MethodResult r;
  r.subEquations.assign(n, "");
  // The bracketed terms only make the single line of up to three pairs.
  std::vector<std::string> terms(m < 3 ? n : 1);
  terms[0] = Str(c[0]);
  std::string product, head;
  std::vector<std::string> prodLine(n), prodTerm(n);
  for (int e = 1; e <= m; ++e) {
    const double v = p.x[e - 1];
    const std::string factor =
        v >= 0 ? " ( x - " + Str(v) + " ) " : " ( x + " + Str(std::fabs(v)) + " ) ";
    product = e == 1 ? factor : product + " * " + factor;
    const std::string s = Str(c[e]) + " * " + product;
    r.subEquations[e] = NoBlanks(stem + Str(e) + " = " + s);
    if (m < 3) terms[e] = " (" + s + " )";
    if (e == 3) head = Space(65) + "w" + Str(3) + "=" + product;
    if (e >= 4) {
      prodLine[e] = Space(65) + "w" + Str(e) + "=" + "w" + Str(e - 1) + " * " + (v >= 0 ? "(x-" : "(x+") +
                    Str(std::fabs(v)) + ")";
      prodTerm[e] = NoBlanks(stem + Str(e) + " = ") + Str(c[e]) + " * " + "w" + Str(e);
    }
  }
  r.subEquations[0] = NoBlanks(stem + "0") + "=" + Str(c[0]);

  if (m < 3) {
    r.functionLine = funName + " = " + terms[0];
    for (int i = 1; i <= m; ++i) r.functionLine += " + " + terms[i];
  } else {
    r.functionLine = NoBlanks(funName + "=" + stem + "0");
    for (int i = 1; i <= m; ++i) r.functionLine += " + " + NoBlanks(stem + Str(i));
    r.functionLine += "  ' @";
    r.handOverSubEquations = true;
  }

  r.list = {"", Space(5) + texts.title, "", Space(4) + "  " + r.functionLine, "", ""};
  if (m >= 3) {
    for (int j = 0; j <= m; ++j) {
      if (j >= 4) {
        if (j == 4) r.list.insert(r.list.end(), {Space(5) + head, ""});
        r.list.insert(r.list.end(), {Space(5) + prodLine[j], Space(5) + prodTerm[j], ""});
      } else {
        r.list.insert(r.list.end(), {Space(5) + r.subEquations[j], ""});
      }
    }
    AddDataSet(r.list, p, texts);
  }
  return r;
}

MethodResult Lagrange(const ValuePairs& p, const std::string& funName, const std::string& stem,
                      const ListTexts& texts) {
  const int n = p.size();
  if (n == 0) return Failed(Failure::kRunError);
  if (const int most = MostLagrangePairs(funName, stem); n > most) return TooManyPairs(most);
  const int m = n - 1;
  MethodResult r;
  // Terms 0 to 3 make the sum; every term goes straight into its sub-equation.
  std::vector<std::string> terms(std::min(n, 4));
  std::string sum, names;
  // Each node's factor text is made once; every basis text joins all but one.
  std::vector<std::string> factor(n);
  std::size_t allFactors = 0;
  for (int i = 0; i <= m; ++i) {
    factor[i] = (p.x[i] >= 0 ? "(X-" : "(X+") + Str(std::fabs(p.x[i])) + ")";
    allFactors += factor[i].size();
  }
  r.subEquations.reserve(n);
  for (int k = 0; k <= m; ++k) {
    double d = 1.0;
    for (int i = 0; i <= m; ++i)
      if (i != k) d = d * (p.x[k] - p.x[i]);
    if (!std::isfinite(d) || d == 0.0) return Failed(Failure::kRunError);
    // The sub-equation line, tens of kilobytes at the most pairs, is written
    // once at its full length: name, " = ", then the term.
    const std::string name = NoBlanks(stem + Str(k)) + " = ";
    const std::string y = "(" + Str(p.y[k]) + ")";
    std::string line;
    if (n == 1) {
      // A lone pair has no basis factor: its term is the constant itself.
      line = name + y;
    } else {
      const std::string denominator = Str(d);
      line.reserve(name.size() + y.size() + 2 + (allFactors - factor[k].size()) + 3 * static_cast<std::size_t>(m - 1) +
                   3 + denominator.size() + 1);
      line += name;
      line += y;
      line += "*(";
      for (int i = 0; i <= m; ++i) {
        if (i == k) continue;
        if (i != (k == 0 ? 1 : 0)) line += " * ";
        line += factor[i];
      }
      line += ")/(";
      line += denominator;
      line += ")";
    }
    if (k <= 3) terms[k] = line.substr(name.size());
    r.subEquations.push_back(std::move(line));
  }
  for (int k = 0; k <= m; ++k) {
    if (k <= 3) sum = k == 0 ? terms[0] : sum + " + " + terms[k];
    names = NoBlanks(k == 0 ? stem + Str(0) : names + " + " + stem + Str(k));
  }
  if (m > 3) {
    r.handOverSubEquations = true;
    r.subEquationsFirst = true;
    r.functionLine = funName + " = " + names + "  '... @ ";
  } else {
    r.functionLine = funName + "=" + sum;
  }
  r.list = {"", Space(5) + texts.title, "", Space(4) + "  " + r.functionLine, "", ""};
  if (m >= 3) {
    r.list.reserve(r.list.size() + 2 * r.subEquations.size() + 5 + static_cast<std::size_t>(n));
    for (const std::string& s : r.subEquations) {
      std::string line;
      line.reserve(5 + s.size());
      line.append(5, ' ');
      line += s;
      r.list.push_back(std::move(line));
      r.list.emplace_back();
    }
    AddDataSet(r.list, p, texts);
  }
  return r;
}

std::vector<double> DirectCoefficients(const ValuePairs& p, Failure& failure) {
  const int n = p.size();
  failure = Failure::kNone;
  if (n == 0) {
    failure = Failure::kSolveSilent;
    return {};
  }
  Matrix a(n);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) a(r, c) = std::pow(p.x[r], c);
  if (!Finite(a.a) || !Finite(p.y)) {
    failure = Failure::kRunError;
    return {};
  }
  return SolveSystem(a, p.y, failure);
}

MethodResult Direct(const ValuePairs& p, const std::string& funName, const std::string& stem,
                    const ListTexts& texts) {
  if (p.size() > kMaxUnknowns) return TooManyPairs(kMaxUnknowns);
  Failure f = Failure::kNone;
  const std::vector<double> a = DirectCoefficients(p, f);
  if (f != Failure::kNone) return Failed(f);
  return MonomialResult(p, a, funName, stem, texts, 5, funName + " = ");
}

std::vector<double> LeastSquaresCoefficients(const ValuePairs& p, int degree, Failure& failure) {
  const int n = p.size();
  failure = Failure::kNone;
  const int d = degree == -1 ? n - 1 : degree;
  if (d < 0) {
    failure = n == 0 ? Failure::kSolveSilent : Failure::kRunError;
    return {};
  }
  const int m = d + 1;
  Matrix a(m);
  std::vector<double> b(m, 0.0);
  // Each pair's powers x^0 .. x^d are made once, by the same pow calls a
  // power per element made, and every element still adds its products pair
  // by pair in rising order: the sums keep every bit. Since x^r * x^c equals
  // x^c * x^r, element (c, r) is element (r, c), and only the upper
  // triangle is summed.
  // Four pairs at a time: each element takes their four products in turn,
  // so it is loaded and stored once for four additions.
  constexpr int kBlock = 4;
  std::vector<double> power(static_cast<std::size_t>(kBlock) * m);
  // Six and a half million pow calls at the highest degree: ten times as
  // slow while painting has left the wide registers' upper halves in use.
  ClearVectorUpperState();
  for (int i = 0; i < n; i += kBlock) {
    const int count = std::min(kBlock, n - i);
    for (int j = 0; j < count; ++j)
      for (int k = 0; k <= d; ++k) power[static_cast<std::size_t>(j) * m + k] = std::pow(p.x[i + j], k);
    const double* const p0 = power.data();
    const double* const p1 = p0 + m;
    const double* const p2 = p1 + m;
    const double* const p3 = p2 + m;
    if (count == kBlock) {
      for (int r = 0; r <= d; ++r) {
        const double r0 = p0[r], r1 = p1[r], r2 = p2[r], r3 = p3[r];
        double* const row = &a(r, 0);
        int c = r;
        // Two elements side by side in one register: each lane rounds as a
        // lone Double would.
        using Two = double __attribute__((vector_size(16)));
        const Two s0 = {r0, r0}, s1 = {r1, r1}, s2 = {r2, r2}, s3 = {r3, r3};
        for (; c + 1 <= d; c += 2) {
          Two sum, q0, q1, q2, q3;
          std::memcpy(&sum, row + c, sizeof sum);
          std::memcpy(&q0, p0 + c, sizeof q0);
          std::memcpy(&q1, p1 + c, sizeof q1);
          std::memcpy(&q2, p2 + c, sizeof q2);
          std::memcpy(&q3, p3 + c, sizeof q3);
          sum += s0 * q0;
          sum += s1 * q1;
          sum += s2 * q2;
          sum += s3 * q3;
          std::memcpy(row + c, &sum, sizeof sum);
        }
        for (; c <= d; ++c) {
          double sum = row[c];
          sum += r0 * p0[c];
          sum += r1 * p1[c];
          sum += r2 * p2[c];
          sum += r3 * p3[c];
          row[c] = sum;
        }
      }
    } else {
      for (int j = 0; j < count; ++j) {
        const double* const pw = p0 + static_cast<std::size_t>(j) * m;
        for (int r = 0; r <= d; ++r) {
          const double pr = pw[r];
          double* const row = &a(r, 0);
          for (int c = r; c <= d; ++c) row[c] += pr * pw[c];
        }
      }
    }
    for (int j = 0; j < count; ++j) {
      const double* const pw = p0 + static_cast<std::size_t>(j) * m;
      const double y = p.y[i + j];
      for (int r = 0; r <= d; ++r) b[r] += pw[r] * y;
    }
  }
  for (int r = 1; r <= d; ++r)
    for (int c = 0; c < r; ++c) a(r, c) = a(c, r);
  if (!Finite(a.a) || !Finite(b)) {
    failure = Failure::kRunError;
    return {};
  }
  return SolveSystem(a, b, failure);
}

MethodResult LeastSquares(const ValuePairs& p, int degree, const std::string& funName,
                          const std::string& stem, const ListTexts& texts) {
  const int n = p.size();
  const int d = degree == -1 ? n - 1 : degree;
  if (degree < -1) return Failed(Failure::kRunError);
  if (d + 1 > n) {
    MethodResult r = Failed(Failure::kMissingPairs);
    r.missingPairs = d + 1 - n;
    return r;
  }
  // The limit is on the unknowns, the degree plus one, whatever the pairs.
  if (d + 1 > kMaxUnknowns) {
    MethodResult r = Failed(Failure::kDegreeTooHigh);
    r.degree = d;
    r.mostDegree = kMaxUnknowns - 1;
    return r;
  }
  Failure f = Failure::kNone;
  const std::vector<double> a = LeastSquaresCoefficients(p, degree, f);
  if (f != Failure::kNone) return Failed(f);
  return MonomialResult(p, a, funName, stem, texts, 4, funName + "=");
}

}  // namespace kv::interpolation
