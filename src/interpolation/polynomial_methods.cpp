#include "interpolation/polynomial_methods.h"

#include <algorithm>
#include <cmath>

#include "interpolation/interpolation_solvers.h"
#include "platform/runtime/vb.h"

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

MethodResult Newton(const ValuePairs& p, const std::string& funName, const std::string& stem,
                    const ListTexts& texts) {
  const int n = p.size();
  if (n == 0) return Failed(Failure::kRunError);
  const std::vector<double> c = NewtonCoefficients(p);
  if (!Finite(c)) return Failed(Failure::kRunError);
  const int m = n - 1;

  MethodResult r;
  r.subEquations.assign(n, "");
  std::vector<std::string> terms(n);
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
    terms[e] = " (" + s + " )";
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
  const int m = n - 1;
  std::vector<std::string> terms(n);
  for (int k = 0; k <= m; ++k) {
    double d = 1.0;
    std::string factors;
    for (int i = 0; i <= m; ++i) {
      if (i == k) continue;
      const double v = p.x[i];
      const std::string f = (v >= 0 ? "(X-" : "(X+") + Str(std::fabs(v)) + ")";
      factors = factors.empty() ? f : factors + " * " + f;
      d = d * (p.x[k] - p.x[i]);
    }
    if (!std::isfinite(d) || d == 0.0) return Failed(Failure::kRunError);
    // A lone pair has no basis factor: its term is the constant itself.
    terms[k] = "(" + Str(p.y[k]) + ")" + (n == 1 ? "" : "*(" + factors + ")/(" + Str(d) + ")");
  }

  MethodResult r;
  std::string sum, names;
  for (int k = 0; k <= m; ++k) {
    r.subEquations.push_back(NoBlanks(stem + Str(k)) + " = " + terms[k]);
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
    for (const std::string& s : r.subEquations) r.list.insert(r.list.end(), {Space(5) + s, ""});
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
  if (p.size() > kMaxUnknowns) return Failed(Failure::kTooManyUnknowns);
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
  for (int r = 0; r <= d; ++r)
    for (int c = 0; c <= d; ++c) {
      double sum = 0.0;
      for (int i = 0; i < n; ++i) sum += std::pow(p.x[i], r) * std::pow(p.x[i], c);
      a(r, c) = sum;
    }
  for (int r = 0; r <= d; ++r) {
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += std::pow(p.x[i], r) * p.y[i];
    b[r] = sum;
  }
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
  if (d + 1 > kMaxUnknowns) return Failed(Failure::kTooManyUnknowns);
  Failure f = Failure::kNone;
  const std::vector<double> a = LeastSquaresCoefficients(p, degree, f);
  if (f != Failure::kNone) return Failed(f);
  return MonomialResult(p, a, funName, stem, texts, 4, funName + "=");
}

}  // namespace kv::interpolation
