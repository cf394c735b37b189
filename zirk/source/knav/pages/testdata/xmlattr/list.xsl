<?xml version="1.0" encoding="UTF-8"?>
<!-- An HTML list of the document's items, linked to the dispatcher. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8"/>
  <xsl:param name="sys_id"/>
  <xsl:param name="sys_url"/>
  <xsl:template match="/items">
    <div id="{$sys_id}" class="items">
      <a href="{$sys_url}&amp;open=1"><xsl:value-of select="@title"/></a>
      <ul>
        <xsl:for-each select="item">
          <li data-n="{position()}"><xsl:value-of select="."/></li>
        </xsl:for-each>
      </ul>
    </div>
  </xsl:template>
</xsl:stylesheet>
